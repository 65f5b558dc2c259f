// web_keys.cpp: browser key names to the PC's keys.
#include "platform/web/web_keys.h"

#include <array>
#include <utility>

#include "platform/cp437.h"

namespace tarvos {
namespace {

Key extended(char scanCode) { return Key{'\0', scanCode}; }

// The keypad types its characters whether Num Lock is on or not, as in the window.
std::optional<char> keypadCharacter(std::string_view code) {
  constexpr std::string_view kPrefix = "Numpad";
  if (!code.starts_with(kPrefix)) return std::nullopt;
  const std::string_view rest = code.substr(kPrefix.size());
  if (rest.size() == 1 && rest[0] >= '0' && rest[0] <= '9') return rest[0];
  static constexpr std::array<std::pair<std::string_view, char>, 5> kOperators{{
      {"Decimal", '.'}, {"Add", '+'}, {"Subtract", '-'}, {"Multiply", '*'}, {"Divide", '/'}}};
  for (const auto& [name, character] : kOperators) {
    if (rest == name) return character;
  }
  return std::nullopt;
}

std::optional<Key> namedKey(std::string_view name) {
  static const std::array<std::pair<std::string_view, Key>, 15> kNamed{{
      {"Enter", keys::kEnter},
      {"Backspace", keys::kBackspace},
      {"Escape", keys::kEscape},
      {"Tab", Key("\t")},
      {"ArrowUp", keys::kUp},
      {"ArrowDown", keys::kDown},
      {"ArrowLeft", keys::kLeft},
      {"ArrowRight", keys::kRight},
      {"Home", extended('G')},
      {"End", extended('O')},
      {"PageUp", extended('I')},
      {"PageDown", extended('Q')},
      {"Insert", extended('R')},
      {"Delete", extended('S')},
      {"Spacebar", Key(" ")},  // older browsers' name for the space bar
  }};
  for (const auto& [keyName, key] : kNamed) {
    if (name == keyName) return key;
  }
  // F1 to F10 give the scan codes 59 to 68.
  if (name.size() >= 2 && name[0] == 'F') {
    int number = 0;
    for (const char digit : name.substr(1)) {
      if (digit < '0' || digit > '9') return std::nullopt;
      number = number * 10 + (digit - '0');
    }
    if (number >= 1 && number <= 10) return extended(static_cast<char>(';' + number - 1));
  }
  return std::nullopt;
}

}  // namespace

std::optional<Key> keyOfBrowserKey(const BrowserKey& pressed) {
  if (const auto character = keypadCharacter(pressed.code)) {
    if (pressed.key != "Enter") return Key(1, *character);
  }
  if (pressed.key.empty()) return std::nullopt;
  size_t pos = 0;
  const char32_t unicode = decodeUtf8(pressed.key, pos);
  if (pos != pressed.key.size()) return namedKey(pressed.key);
  // AltGr comes as Ctrl and Alt together on some systems: then it types its character.
  if (pressed.ctrl && !pressed.alt) {
    if (unicode >= 'a' && unicode <= 'z') return Key(1, static_cast<char>(unicode - 'a' + 1));
    if (unicode >= 'A' && unicode <= 'Z') return Key(1, static_cast<char>(unicode - 'A' + 1));
    return std::nullopt;
  }
  if (unicode < 32 || unicode == 127) return std::nullopt;
  if (const auto code = cp437Of(unicode)) return Key(1, static_cast<char>(*code));
  return std::nullopt;
}

}  // namespace tarvos
