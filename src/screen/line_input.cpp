// line_input.cpp: the shared line input.
#include "screen/line_input.h"

#include "platform/number_reading.h"
#include "screen/text_format.h"

namespace tarvos {
namespace {

// The old line input took at most 255 characters.
constexpr size_t kMaxLineLength = 255;

}  // namespace

std::string readWholeLine(Game& game) { return readWholeLine(game, [](const Key& key) { return key; }); }

std::string readWholeLine(Game& game, const std::function<Key(const Key&)>& translateKey) {
  std::string line;
  for (;;) {
    const Key key = translateKey(game.platform.keyboard.waitKey());
    TextSurface& screen = game.out();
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
    if (character < 32 || line.size() >= kMaxLineLength) continue;
    line += key;
    screen.putCharacter(character);
  }
}

std::string inputText(Game& game) {
  game.out().print("? ");
  return parseTextItem(readWholeLine(game));
}

double inputNumber(Game& game) {
  game.out().print("? ");
  return parseNumber(readWholeLine(game));
}

bool askYesOrNo(Game& game, int line, int column, std::string_view question, const std::function<void()>& prepare) {
  for (;;) {
    if (prepare) prepare();
    game.text().setColour(7, 0);
    game.text().printAt(line, column, question);
    const std::string answer = inputText(game);
    if (answer == "j") return true;
    if (answer == "n") return false;
  }
}

}  // namespace tarvos
