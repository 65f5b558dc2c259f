// page_words.cpp: the browser page's own words, looked up in the players' catalog.
#include "app/page_words.h"

namespace tarvos {

namespace {

// Both pointers refer to string literals, which last as long as the program, so the table needs no
// ownership. The German text does two jobs: it is the key looked up in the catalog and the wording
// shown where the catalog has no entry.
struct PageWord {
  const char* name;
  const char* german;
};

// The table stays German for the whole run; N_ only marks the texts for translation, and the
// lookup happens in pageWords. Changing a German text here also changes its key, so a catalog that
// still holds the old wording no longer matches and the page falls back to German. Where a text
// has several "%s", as "onlineCodes" has three, only their order tells them apart, so a
// translation must keep it.
constexpr PageWord kPageWords[] = {
    {"upload", N_("Datei in den Spielordner laden:")},
    {"files", N_("Datei herunterladen:")},
    {"download", N_("Herunterladen")},
    {"recording", N_("Aufnahme herunterladen")},
    {"restore", N_("Mitgelieferte Welten wiederherstellen")},
    {"restoreAsk", N_("Die mitgelieferten Welten ersetzen die gleichnamigen Welten im Spielordner. Fortfahren?")},
    {"restored", N_("Die mitgelieferten Welten sind wiederhergestellt.")},
    {"newGame", N_("Neues Spiel")},
    {"focusKey", N_("F6: zu den Dateien und zurück zum Spiel")},
    {"notStored", N_("%s konnte nicht gespeichert werden: der Speicher des Browsers ist voll oder antwortet nicht.")},
    {"notRead", N_("Der Spielordner konnte nicht gelesen werden.")},
    {"badName", N_("Nur Welten (.tvr), Spielstände (.sps) und Aufnahmen (.txt) mit bis zu 8 Zeichen im Namen.")},
    {"tooLarge", N_("%s ist größer als 64 KB und darum weder Welt noch Spielstand.")},
    {"refused", N_("%s wurde nicht geladen: %s")},
    {"replaceAsk", N_("%s ist schon im Spielordner. Ersetzen?")},
    {"uploaded", N_("%s ist im Spielordner.")},
    {"keptOnLeaving", N_("Der Krieg, wie er beim letzten Speichern-Angebot stand, ist in autosave.sps: Menüpunkt 4 lädt ihn.")},
    {"takenOver", N_("Das Spiel ist jetzt in einem anderen Tab offen.")},
    {"over", N_("Das Spiel ist zu Ende. »Neues Spiel« oder Neu laden (F5) für ein neues Spiel.")},
    {"failed", N_("Das Programm endete mit einem Fehler: %s")},
    {"onlineServer", N_("Krieg im Netz, Server:")},
    {"onlineCreate", N_("Neuen Krieg beginnen")},
    {"onlineCode", N_("Einladung:")},
    {"onlineJoin", N_("Beitreten")},
    {"onlineNoServer", N_("Die Adresse des Servers beginnt mit ws:// oder wss://.")},
    {"onlineNoCode", N_("Bitte die Einladung des anderen Königs eingeben.")},
    {"onlineGone", N_("Keine Verbindung zum Server: neuer Versuch alle 2 Sekunden. Der Krieg und der Platz dieses Königs bleiben erhalten.")},
    {"onlineBack", N_("Der Server ist wieder erreichbar; der Krieg geht weiter.")},
    {"onlineCodes", N_("Einladung für den anderen König: %s · Code für Zuschauer: %s · Adresse für den anderen König: %s")},
};

}  // namespace

// Gives one pair for each table entry, in table order. The strings are copies, so the result
// outlives the catalog, but it does not follow a later change of language: that takes another
// call. Each "%s" is still unfilled here.
std::vector<std::pair<std::string, std::string>> pageWords(const Translations* catalog) {
  std::vector<std::pair<std::string, std::string>> words;
  for (const PageWord& word : kPageWords) words.emplace_back(word.name, inCatalog(catalog, word.german));
  return words;
}

}  // namespace tarvos
