// autosave.cpp: choosing the autosave's name and falling back where it is refused.
#include "persist/autosave.h"

#include <algorithm>
#include <system_error>

#include "persist/save_file.h"
#include "platform/cp437.h"
#include "platform/directory_files.h"
#include "screen/board.h"

namespace tarvos {
namespace {

std::string saveFileName(std::string_view name) { return std::string(name) + "." + kSaveExtension; }

// Writes data under the first autosave name that the folder does not hold yet. Nothing
// when the folder refuses a new file, with the refusal noted.
std::optional<std::string> keepUnderNewName(Files& files, const std::string& data, const std::string& shownFolder,
                                            std::vector<KeptWar::Refusal>& refusals) {
  for (int number = 1; number <= kAutosaveNames; ++number) {
    const std::string name = saveFileName(autosaveName(number));
    std::string reason;
    switch (files.writeNew(name, data, reason)) {
      case Files::NewFile::Written: return shownFolder + name;
      case Files::NewFile::NameTaken: continue;
      case Files::NewFile::Failed:
        // What refuses one new file here (a full disk, a protected folder) refuses them all.
        refusals.push_back({shownFolder + name, reason});
        return std::nullopt;
    }
  }
  refusals.push_back({shownFolder + saveFileName(autosaveName(kAutosaveNames)),
                      fromUtf8(N_("alle Namen für abgebrochene Kriege sind vergeben"))});
  return std::nullopt;
}

}  // namespace

std::string autosaveName(int number) {
  if (number <= 1) return "autosave";
  const std::string digits = std::to_string(number);
  return std::string("autosave").substr(0, 8 - digits.size()) + digits;
}

bool isAutosaveName(std::string_view name) {
  for (int number = 1; number <= kAutosaveNames; ++number) {
    if (sameFileName(name, autosaveName(number))) return true;
  }
  return false;
}

KeptWar writeAutosave(Game& game, FallbackFolder fallback) {
  KeptWar kept;
  if (game.warAtLastSavePrompt.empty()) return kept;
  kept.hadWar = true;
  const std::string& data = game.warAtLastSavePrompt;
  Files& files = game.platform.files;
  // The war came from this autosave: its newer state replaces its older one.
  if (!game.loadedAutosave.empty()) {
    const std::string name = saveFileName(game.loadedAutosave);
    const std::string reason = files.write(name, data);
    if (reason.empty()) {
      kept.keptIn = name;
      return kept;
    }
    kept.refusals.push_back({name, reason});
  }
  if (auto name = keepUnderNewName(files, data, "", kept.refusals)) {
    kept.keptIn = *name;
  } else if (Files* folder = fallback.open ? fallback.open() : nullptr) {
    if (auto inFallback = keepUnderNewName(*folder, data, fallback.path + "/", kept.refusals)) {
      kept.keptIn = *inFallback;
    }
  }
  return kept;
}

std::vector<std::string> keptWarReport(const Game& game, const KeptWar& kept) {
  // A translation is filled with blanks to the German text's cells; in a line of its own
  // it ends where its words end.
  const auto trimmed = [](std::string text) { return text.erase(text.find_last_not_of(' ') + 1); };
  std::vector<std::string> lines;
  if (!kept.hadWar) return lines;
  for (const KeptWar::Refusal& refusal : kept.refusals) {
    lines.push_back(trimmed(
        game.tr("Das File %s konnte nicht geschrieben werden : %s", {refusal.file, game.trValue(refusal.reason)})));
  }
  lines.push_back(trimmed(kept.keptIn.empty() ? game.tr("Der Spielstand ist NICHT gespeichert .")
                                              : game.tr("Der Krieg ist aufbewahrt in %s", {kept.keptIn})));
  return lines;
}

void showKeptWar(Game& game, const KeptWar& kept) {
  if (!kept.hadWar) return;
  struct Line {
    int column;
    int colour;
    std::string text;
  };
  std::vector<Line> lines;
  for (const KeptWar::Refusal& refusal : kept.refusals) {
    lines.push_back({1, kLightRed, game.tr("Das File %s konnte nicht geschrieben werden :", {refusal.file})});
    lines.push_back({3, kLightRed, game.trStored(refusal.reason)});
  }
  // A long path goes on over the next lines.
  const std::string where = kept.keptIn.empty() ? game.tr("Der Spielstand ist NICHT gespeichert .")
                                                : game.tr("Der Krieg ist aufbewahrt in %s", {kept.keptIn});
  for (size_t at = 0; at < where.size(); at += 79) lines.push_back({1, kept.keptIn.empty() ? kLightRed : kYellow, where.substr(at, 79)});
  // The message area has five lines; where the war is comes last and is never left out.
  constexpr size_t kMessageLines = 5;
  if (lines.size() > kMessageLines) lines.erase(lines.begin(), lines.end() - kMessageLines);
  clearMessageArea(game);
  TextScreen& screen = game.text();
  // From line 21 on, as a refused save is told, or from 20 where that needs more room.
  int line = std::max(20, 24 - static_cast<int>(lines.size()));
  for (const Line& shown : lines) {
    // The last cell of the screen stays empty, so that nothing scrolls.
    const size_t room = static_cast<size_t>((line == 24 ? 80 : 81) - shown.column);
    screen.setColour(shown.colour, kBlack);
    screen.printAt(line++, shown.column, shown.text.substr(0, room));
  }
}

WarEndReport keepWarEndedFromOutside(Game& game, const std::optional<std::filesystem::path>& playersFolder) {
  namespace fs = std::filesystem;
  FallbackFolder fallback;
  std::optional<DirectoryFiles> playersFiles;
  std::error_code error;
  if (playersFolder && !fs::equivalent(*playersFolder, fs::current_path(error), error)) {
    fallback.path = fromUtf8(playersFolder->string());
    fallback.open = [&]() -> Files* {
      std::error_code ignored;
      fs::create_directories(*playersFolder, ignored);
      playersFiles.emplace(playersFolder->string());
      return &*playersFiles;
    };
  }
  const KeptWar kept = writeAutosave(game, fallback);
  showKeptWar(game, kept);
  WarEndReport report;
  report.worthShowing = !kept.refusals.empty();
  for (const std::string& line : keptWarReport(game, kept)) {
    report.message += (report.message.empty() ? "tarvos: " : "\ntarvos: ") + toUtf8(line);
  }
  return report;
}

}  // namespace tarvos
