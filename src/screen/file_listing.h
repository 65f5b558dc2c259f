// file_listing.h: the directory listing of world and save files, in the old form: names as
// 8 + 3 upper-case characters in columns of 18, then the free space and "Bytes free".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "state/game.h"

namespace tarvos {

// A file name in upper case, as the old system showed names ("first.tvr" as "FIRST.TVR").
std::string upperCaseName(std::string name);

// The listing lines for these names and this free space (without the colours).
std::vector<std::string> fileListingLines(const std::vector<std::string>& names, std::optional<uint64_t> freeBytes,
                                          const Language& language = {});

// Prints the files of the current directory ending in "." + extension whose names the
// players can type, from a fresh line in the current colour. Returns how many were
// listed; with none the listing says so.
int printFileListing(Game& game, std::string_view extension);

}  // namespace tarvos
