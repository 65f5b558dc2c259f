// key_wait.cpp: the key wait and the title box.
#include "screen/key_wait.h"

#include <string>

#include "platform/cp437.h"
#include "screen/overlays.h"

namespace tarvos {

void waitForKey(Game& game) {
  // One key typed while the program was busy must not end the wait at once.
  const std::optional<Key> early = game.platform.keyboard.pollKey();
  TextSurface& screen = game.out();
  screen.setColour(kDarkGrey, kBlack);
  screen.printAt(24, 69, game.tr("- taste -"));
  const HelpTopicWhile anyKey(game, HelpTopic::AnyKey);
  game.ask(Question::Kind::WarWait);
  // F1 or F2 typed then (during the title picture, say) is still heard: its overlay opens
  // over this screen, which then waits for its key.
  if (early && (*early == kHelpKey || *early == kOptionsKey)) game.keys.keepForNextWait(*early);
  game.platform.keyboard.waitKey();
  screen.setColour(kLightGrey, kBlack);
  screen.printAt(24, 69, std::string(10, ' '));
}

bool waitForYesOrNo(Game& game, EscapeMeans escape) {
  for (;;) {
    const Key key = game.platform.keyboard.waitKey();
    if (key == "j") return true;
    if (key == "n" || (escape == EscapeMeans::No && key == keys::kEscape)) return false;
  }
}

Key withArrowsAsDigits(const Key& key) {
  if (key == keys::kUp) return "8";
  if (key == keys::kDown) return "2";
  if (key == keys::kLeft) return "4";
  if (key == keys::kRight) return "6";
  return key;
}

void drawTitleBox(Game& game) {
  TextSurface& screen = game.out();
  screen.setColour(kDarkRed, kBrown);
  screen.printLine("┌────────────────┐"_cp);
  screen.printLine("│ Tarvos - Realm │"_cp);
  screen.printLine("└────────────────┘"_cp);
  screen.setColour(kLightGrey, kBlack);
}

}  // namespace tarvos
