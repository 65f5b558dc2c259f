// recording_file.cpp: refusing the names of worlds and saves for a recording.
#include "persist/recording_file.h"

#include "persist/save_file.h"

namespace tarvos {

// Looks at the path's ending before the file is started: text after the last dot counts as an
// extension only when no slash follows that dot, so "old/WAR.SPS" is refused while "wars.sps/game"
// goes on to file.start.
std::string startRecording(GrowingFile& file, const std::string& path, std::string_view header) {
  const size_t dot = path.rfind('.');
  const bool afterSlash = dot != std::string::npos && path.find('/', dot) == std::string::npos;
  const std::string_view extension = afterSlash ? std::string_view(path).substr(dot + 1) : std::string_view();
  if (sameFileName(extension, "tvr") || sameFileName(extension, kSaveExtension)) {
    return "a recording never takes the name of a world or a save (.tvr, .sps): name it otherwise, as game.rec";
  }
  return file.start(path, header);
}

}  // namespace tarvos
