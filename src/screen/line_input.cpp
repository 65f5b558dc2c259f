// line_input.cpp: the shared line input.
#include "screen/line_input.h"

#include "platform/number_reading.h"
#include "screen/text_format.h"

namespace tarvos {
namespace {

// The old line input took at most 255 characters.
constexpr size_t kMaxLineLength = 255;

// Reads up to Enter, at most maxLength characters; with escapeEnds, Esc gives the line up
// (and the cursor stays put).
std::optional<std::string> readLine(Game& game, const std::function<Key(const Key&)>& translateKey, bool escapeEnds,
                                    size_t maxLength = kMaxLineLength) {
  // A line of a screen that has no help of its own.
  const HelpTopicWhile typing(game, game.helpTopic == HelpTopic::AnyKey ? HelpTopic::Line : game.helpTopic);
  std::string line;
  for (;;) {
    const Key key = translateKey(game.platform.keyboard.waitKey());
    TextSurface& screen = game.out();
    if (escapeEnds && key == keys::kEscape) return std::nullopt;
    if (key == keys::kEnter) {
      screen.newLine();
      return line;
    }
    if (key == keys::kBackspace) {
      if (!line.empty()) {
        line.pop_back();
        screen.backspace();
      }
      continue;
    }
    if (key.size() != 1) continue;  // cursor and function keys type nothing
    const auto character = static_cast<unsigned char>(key[0]);
    if (character < 32 || line.size() >= maxLength) continue;
    line += key;
    screen.putCharacter(character);
  }
}

Key asTyped(const Key& key) { return key; }

}  // namespace

std::string readWholeLine(Game& game) { return *readLine(game, asTyped, false); }

std::string readWholeLine(Game& game, const std::function<Key(const Key&)>& translateKey) {
  return *readLine(game, translateKey, false);
}

std::optional<std::string> readLineUnlessEscape(Game& game) { return readLine(game, asTyped, true); }

std::string inputText(Game& game) {
  game.out().print("? ");
  return parseTextItem(readWholeLine(game));
}

std::string inputLetter(Game& game) {
  game.out().print("? ");
  return parseTextItem(*readLine(game, asTyped, false, 1));
}

double inputNumber(Game& game) {
  game.out().print("? ");
  return parseNumber(readWholeLine(game));
}

bool askYesOrNo(Game& game, int line, int column, std::string_view question, const std::function<void()>& prepare) {
  for (;;) {
    if (prepare) prepare();
    game.text().setColour(kLightGrey, kBlack);
    game.text().printAt(line, column, question);
    const std::string answer = inputText(game);
    if (answer == "j") return true;
    if (answer == "n") return false;
  }
}

}  // namespace tarvos
