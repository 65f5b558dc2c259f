// language.cpp: looking up a text in the chosen edition and fitting it into the German text's place.
#include "language/language.h"

#include <vector>

#include "platform/cp437.h"

namespace tarvos {

namespace {

// Each "%s" of a sentence takes the next value, each "%N$s" the Nth one.
std::string filled(std::string_view sentence, const std::vector<std::string_view>& values) {
  std::string out;
  size_t next = 0;
  size_t pos = 0;
  while (pos < sentence.size()) {
    if (sentence[pos] != '%') {
      out += sentence[pos++];
      continue;
    }
    size_t end = pos + 1;
    size_t number = 0;
    while (end < sentence.size() && end - pos <= 3 && sentence[end] >= '0' && sentence[end] <= '9') {
      number = number * 10 + static_cast<size_t>(sentence[end++] - '0');
    }
    const bool numbered = end > pos + 1 && sentence.substr(end, 2) == "$s";
    if (numbered || (end == pos + 1 && sentence.substr(end, 1) == "s")) {
      const size_t index = numbered ? number - 1 : next++;
      if (index < values.size()) out += values[index];
      pos = end + (numbered ? 2 : 1);
      continue;
    }
    out += sentence[pos++];
  }
  return out;
}

// A translation in the place of its German text: a shorter one filled with blanks, a longer
// one cut. One that needs exactly one cell more takes the cell after the German text too,
// where the German text ends in a word or a sign: that cell is the blank after it ("Knights"
// for "Ritter" need not become "Knight"). A German text that ends in blanks has its room in
// them, since more follows it on the line (the input's "?"). Where a text is followed by
// more without a blank of its own, the screen must keep it to the German cells; the screen
// tests compare every such cell with the German screen.
std::string fitted(std::string shown, const std::string& original) {
  const bool roomAfter = !original.empty() && original.back() != ' ';
  if (!(roomAfter && shown.size() == original.size() + 1)) shown.resize(original.size(), ' ');
  return shown;
}

}  // namespace

std::optional<std::string> Language::translation(std::string_view german) const {
  // The empty text is the catalog's header, never a text of the game.
  if (catalog_ == nullptr || german.empty()) return std::nullopt;
  const std::optional<std::string> found = catalog_->find(german);
  if (!found || found->empty()) return std::nullopt;
  return fromUtf8(*found);
}

std::string Language::text(std::string_view german) const {
  const std::string original = fromUtf8(german);
  std::optional<std::string> shown = translation(german);
  if (!shown) return original;
  return fitted(std::move(*shown), original);
}

std::string Language::stored(std::string_view germanCp437) const {
  if (catalog_ == nullptr) return std::string(germanCp437);
  const std::string german = toUtf8(germanCp437);
  if (translation(german)) return text(german);
  const size_t wordsEnd = germanCp437.find_last_not_of("0123456789") + 1;
  if (wordsEnd > 0 && wordsEnd < germanCp437.size()) {
    const std::string pattern = toUtf8(germanCp437.substr(0, wordsEnd)) + "%s";
    if (translation(pattern)) return text(pattern, {germanCp437.substr(wordsEnd)});
  }
  return std::string(germanCp437);
}

SentenceValue Language::storedValue(std::string_view germanCp437) const {
  if (catalog_ == nullptr) return SentenceValue(germanCp437);
  if (auto shown = translation(toUtf8(germanCp437))) return SentenceValue(std::move(*shown), germanCp437);
  const size_t wordsEnd = germanCp437.find_last_not_of("0123456789") + 1;
  if (wordsEnd > 0 && wordsEnd < germanCp437.size()) {
    if (const auto sentence = translation(toUtf8(germanCp437.substr(0, wordsEnd)) + "%s")) {
      return SentenceValue(filled(*sentence, {germanCp437.substr(wordsEnd)}), germanCp437);
    }
  }
  return SentenceValue(germanCp437);
}

std::string Language::followedBy(std::string shown, std::string_view more) const {
  if (catalog_ == nullptr) return shown + std::string(more);
  // Where the text has no words, the more stands where it would in German.
  const size_t wordsEnd = shown.find_last_not_of(' ');
  shown.insert(wordsEnd == std::string::npos ? shown.size() : wordsEnd + 1, more);
  return shown;
}

std::string Language::text(std::string_view german, std::initializer_list<SentenceValue> values) const {
  std::vector<std::string_view> germanValues;
  std::vector<std::string_view> shownValues;
  for (const SentenceValue& value : values) {
    germanValues.push_back(value.german);
    shownValues.push_back(value.shown);
  }
  const std::string original = filled(fromUtf8(german), germanValues);
  const std::optional<std::string> sentence = translation(german);
  if (!sentence) return filled(fromUtf8(german), shownValues);
  return fitted(filled(*sentence, shownValues), original);
}

}  // namespace tarvos
