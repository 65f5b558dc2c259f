// file_listing.cpp: the old directory listing.
#include "screen/file_listing.h"

#include "platform/cp437.h"
#include "screen/file_names.h"

namespace tarvos {
namespace {

// "first.tvr" as "FIRST   .TVR"; longer names are cut to 8 + 3, as the old listing could
// not show more (the game lists none).
std::string listedName(const std::string& name) {
  // The last point divides the name: "a.b.tvr" has the base "a.b". Without a point the whole name
  // is the base and the extension stays blank.
  const size_t dot = name.rfind('.');
  std::string base = name.substr(0, dot);
  std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
  base = base.substr(0, 8);
  extension = extension.substr(0, 3);
  base = upperCaseName(base);
  extension = upperCaseName(extension);
  base.resize(8, ' ');
  extension.resize(3, ' ');
  return base + "." + extension;
}

}  // namespace

std::string upperCaseName(std::string name) {
  for (char& c : name) {
    // Only a to z change; every other byte, such as an umlaut, stays as it is.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return name;
}

std::vector<std::string> fileListingLines(const std::vector<std::string>& names, std::optional<uint64_t> freeBytes,
                                          const Language& language) {
  constexpr size_t kColumnWidth = 18;
  // 80 / 18 rounds down to 4 names on a line.
  constexpr size_t kPerLine = 80 / kColumnWidth;
  std::vector<std::string> lines;
  if (names.empty()) lines.push_back(language.text("Keine passenden Dateien gefunden ."));
  std::string line;
  for (size_t i = 0; i < names.size(); ++i) {
    std::string entry = listedName(names[i]);
    // The last name of a line gets no padding, so a full line is 3 × 18 + 12 = 66 characters long.
    if (i % kPerLine != kPerLine - 1 && i + 1 < names.size()) entry.resize(kColumnWidth, ' ');
    line += entry;
    // A line goes out when it is full or the names end: five names give lines of four and one.
    if (i % kPerLine == kPerLine - 1 || i + 1 == names.size()) {
      lines.push_back(line);
      line.clear();
    }
  }
  lines.push_back(" " + std::to_string(freeBytes.value_or(0)) + " Bytes free");
  return lines;
}

int printFileListing(Game& game, std::string_view extension) {
  std::vector<std::string> names;
  for (std::string& name : game.platform.files.list(extension)) {
    // Cuts off the point and the extension, so each listed name must end in them: "first.tvr" with
    // "tvr" keeps 9 - 3 - 1 = 5 characters, "first". Names that cannot be typed are neither shown
    // nor counted.
    if (canBeTyped(std::string_view(name).substr(0, name.size() - extension.size() - 1))) names.push_back(std::move(name));
  }
  TextSurface& screen = game.out();
  if (screen.cursorColumn() != 1) screen.newLine();
  for (const auto& line : fileListingLines(names, game.platform.files.freeBytes(), game.language)) screen.printLine(line);
  return static_cast<int>(names.size());
}

}  // namespace tarvos
