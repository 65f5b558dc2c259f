// language.h: the edition the players read, German as the game was written or a catalog's language.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "language/translations.h"

namespace tarvos {

// A value that goes into a sentence of the program, in code page 437: the text shown, and
// the text it stands for in the German sentence (the same for numbers and the players' own
// names; the German troop name for a translated one).
struct SentenceValue {
  SentenceValue(std::string_view text) : shown(text), german(text) {}
  SentenceValue(const std::string& text) : SentenceValue(std::string_view(text)) {}
  SentenceValue(const char* text) : SentenceValue(std::string_view(text)) {}
  SentenceValue(std::string shownText, std::string_view germanText) : shown(std::move(shownText)), german(germanText) {}
  std::string shown;
  std::string_view german;
};

class Language {
 public:
  // The German edition: every text as it was written.
  Language() = default;
  // The edition of a catalog; the catalog must outlive the language.
  explicit Language(const Translations& catalog) : catalog_(&catalog) {}

  bool isGerman() const { return catalog_ == nullptr; }

  // The text to show for a German text of the program (UTF-8 source text), in code page 437.
  // A translation takes exactly the German text's cells: a shorter one is filled with
  // blanks and a longer one is cut, so that every screen keeps its layout and its colours;
  // only one that needs a single cell more also takes the blank after a German text that
  // does not end in a blank. Texts the catalog lacks stay German.
  std::string text(std::string_view german) const;
  // A German sentence with values in it: each "%s" of the text (or "%N$s", the Nth value,
  // where a translation orders them differently) is replaced by a value. The translated
  // sentence takes the cells the German one takes with the German values.
  std::string text(std::string_view german, std::initializer_list<SentenceValue> values) const;

  // A German text the game holds in code page 437 (a troop name from a world file, a reason
  // from the files). One that ends in a number is also found as its words with "%s" for the
  // number ("Fehler des Dateisystems Nr. %s"). Texts the catalog lacks, like the players' own
  // names, stay as they are.
  std::string stored(std::string_view germanCp437) const;
  // The same as a value that goes into a sentence (a troop's name in a notice, a file's
  // reason): it keeps its own length, since the sentence as a whole takes the German
  // sentence's cells. The value refers to the German text, which must outlive it.
  SentenceValue storedValue(std::string_view germanCp437) const;

  // A shown text with more after it on its line (" ." after a reason): the more follows the
  // text's last word, before the blanks that fill the German text's place, so that the
  // whole takes the cells of the German text with the more after it.
  std::string followedBy(std::string shown, std::string_view more) const;

 private:
  // The catalog's text for a German text, in code page 437, or nothing.
  std::optional<std::string> translation(std::string_view german) const;

  const Translations* catalog_ = nullptr;
};

}  // namespace tarvos
