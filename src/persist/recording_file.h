// recording_file.h: the file --record writes, begun as safely as a save.
#pragma once

#include <string>
#include <string_view>

#include "platform/directory_files.h"

namespace tarvos {

// Begins the recording at path with its first line: a name of a world or a save (".tvr",
// ".sps" in any case) is refused, since a recording there would take the place of a war;
// so is a file this user may not write. Returns "" or the reason, in English for the
// command line.
std::string startRecording(GrowingFile& file, const std::string& path, std::string_view header);

}  // namespace tarvos
