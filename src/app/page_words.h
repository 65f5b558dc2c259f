// page_words.h: the browser page's own words (its file controls and its notes), in the
// edition the players read.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "language/translations.h"

namespace tarvos {

// Each of the page's words by the name the page knows it by, in UTF-8, from the catalog
// (German where there is none or it lacks a word). A "%s" stands for a value the page
// puts in: a file's name, the program's error.
std::vector<std::pair<std::string, std::string>> pageWords(const Translations* catalog);

}  // namespace tarvos
