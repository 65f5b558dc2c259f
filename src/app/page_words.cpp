// page_words.cpp: the browser page's own words, looked up in the players' catalog.
#include "app/page_words.h"

namespace tarvos {

namespace {

struct PageWord {
  const char* name;
  const char* german;
};

constexpr PageWord kPageWords[] = {
    {"upload", N_("Datei in den Spielordner laden:")},
    {"files", N_("Datei herunterladen:")},
    {"download", N_("Herunterladen")},
    {"notStored", N_("Der Spielordner konnte nicht gespeichert werden.")},
    {"notRead", N_("Der Spielordner konnte nicht gelesen werden.")},
    {"badName", N_("Nur Welten (.tvr) und Spielstände (.sps) mit bis zu 8 Zeichen im Namen.")},
    {"uploaded", N_("%s ist im Spielordner.")},
    {"over", N_("Das Spiel ist zu Ende. Neu laden für ein neues Spiel.")},
    {"failed", N_("Das Programm endete mit einem Fehler: %s")},
};

}  // namespace

std::vector<std::pair<std::string, std::string>> pageWords(const Translations* catalog) {
  std::vector<std::pair<std::string, std::string>> words;
  for (const PageWord& word : kPageWords) words.emplace_back(word.name, inCatalog(catalog, word.german));
  return words;
}

}  // namespace tarvos
