// battle_report.cpp: the battle screen in the message area.
#include "battle/battle_report.h"

#include <string>

#include "platform/cp437.h"
#include "screen/board.h"
#include "screen/text_format.h"

namespace tarvos {
namespace {

// The box is 12 columns wide, 34 to 45, so its inside runs from 35 to 44. The attacker's entries
// start at 36 and the defender's at 41, which leaves five columns for the attacker's loss before
// the defender's begins.
constexpr int kAttackerPanelColumn = 2;
constexpr int kDefenderPanelColumn = 50;
constexpr int kBoxColumn = 34;
constexpr int kAttackerBoxColumn = 36;
constexpr int kDefenderBoxColumn = 41;
constexpr double kCombatantBlinkSeconds = 0.1;

// Motivation and count come from the game's state at the moment of the call, the bonuses from the
// battle. Rows 22 and 23 are written only when there is a bonus to tell of; otherwise their old
// content stays.
void showPanel(Game& game, const BattleParty& party, int column) {
  TextScreen& screen = game.text();
  const Army& army = game.state.army(party.side, party.army);
  screen.setColour(sideColour(party.side), kBlack);
  screen.printLineAt(20, column, "-- " + std::string(1, static_cast<char>(army.glyph)) + " --");
  screen.printLineAt(21, column, game.trStored(army.typeName));
  // The two terrain lines can share row 22 because the bonus has one sign at most: swordsmen get 5
  // on a mountain and -5 in a forest.
  if (party.terrainBonus > 0) screen.printLineAt(22, column, game.tr("** Vorteil **"));
  if (party.terrainBonus < 0) screen.printLineAt(22, column, game.tr("++ Nachteil ++"));
  if (party.leaderBonus > 0) screen.printLineAt(23, column, game.tr("! Feldherr !"));
  screen.setColour(kBrown, kBlack);
  screen.printAt(24, column, "Mot. " + formatMotivation(army.motivation));
  screen.printAt(24, column + 10, game.tr("Anz. ") + formatNumber(army.count));
}

}  // namespace

void showCombatants(Game& game, const Battle& battle) {
  blinkArmy(game, battle.attacker.side, battle.attacker.army, kCombatantBlinkSeconds);
  blinkArmy(game, battle.defender.side, battle.defender.army, kCombatantBlinkSeconds);
  showPanel(game, battle.attacker, kAttackerPanelColumn);
  showPanel(game, battle.defender, kDefenderPanelColumn);
}

// Drawing the box blanks rows 21 to 23, so this has to run before showLosses, which writes into
// row 23.
void showOutcome(Game& game, const Battle& battle) {
  TextScreen& screen = game.text();
  screen.setColour(kBlack, kLightGrey);
  screen.printLineAt(20, kBoxColumn, "┌──────────┐"_cp);
  for (int line = 21; line <= 23; ++line) screen.printLineAt(line, kBoxColumn, "│          │"_cp);
  screen.printAt(24, kBoxColumn, "└──────────┘"_cp);

  const int a = battle.attacker.battleValue;
  const int d = battle.defender.battleValue;
  // The star needs unequal values. By decideOutcome, 60 against 50 becomes 85 against 50, still a
  // draw since twice 50 reaches 85, and the star goes to column 36; equal values get none.
  if (battle.outcome == Outcome::Draw) {
    screen.setColour(blinking(kWhite), kLightGrey);
    screen.printLineAt(21, 37, game.tr("REMIS"));
    // The marker stands on the side of the stronger party.
    if (d < a) {
      screen.setColour(sideColour(battle.attacker.side), kLightGrey);
      screen.printLineAt(22, kAttackerBoxColumn, "*");
    }
    if (a < d) {
      screen.setColour(sideColour(battle.defender.side), kLightGrey);
      screen.printLineAt(22, kDefenderBoxColumn, "*");
    }
    return;
  }
  const bool attackerWon = battle.outcome == Outcome::AttackerWins;
  // Colours and text follow the winning side, not its role, as either side may be the attacker.
  const int winner = attackerWon ? battle.attacker.side : battle.defender.side;
  if (winner == kRed) {
    screen.setColour(blinking(kWhite), kDarkRed);
  } else {
    // Blue blinks only when it won as the attacker.
    screen.setColour(attackerWon ? blinking(kLightBlue) : kLightBlue, kDarkBlue);
  }
  // From column 36 a translation has nine columns before it overwrites the box's right edge at 45.
  screen.printLineAt(21, 36, winner == kRed ? game.tr("ROT SIEG") : game.tr("BL. SIEG"));
}

// Prints the losses with the sign they carry. drawLosses makes them negative: a victorious
// attacker with motivation 5 and a draw of 0.5 costs the defender floor(5 × 0.5 + 8) = 10, held as
// -10.
void showLosses(Game& game, const Battle& battle) {
  TextScreen& screen = game.text();
  screen.setColour(sideColour(battle.attacker.side), darkSideColour(battle.attacker.side));
  screen.printLineAt(23, kAttackerBoxColumn, formatNumber(battle.attacker.loss));
  screen.setColour(sideColour(battle.defender.side), darkSideColour(battle.defender.side));
  screen.printLineAt(23, kDefenderBoxColumn, formatNumber(battle.defender.loss));
  game.pause(6);
}

}  // namespace tarvos
