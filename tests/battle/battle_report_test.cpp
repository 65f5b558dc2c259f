// The battle screen: the two panels, the result box and the losses, with their colours.
#include "battle/battle_report.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "battle_board.h"

namespace tarvos::testing {
namespace {

// An army with a plain letter as its figure: f, character 102, where the general has a sign of his
// own.
constexpr int kSoldiers = 9;

// Says who fights whom and nothing more: the defender is on the other side by construction.
// Bonuses, battle values, losses and the outcome are set by each test that needs them, since the
// functions under test display a battle and do not work it out.
Battle battleOf(int attackerSide, int attackerArmy, int defenderArmy) {
  Battle battle;
  battle.attacker.side = attackerSide;
  battle.attacker.army = attackerArmy;
  battle.defender.side = otherSide(attackerSide);
  battle.defender.army = defenderArmy;
  return battle;
}

TEST(BattleReport, PanelsShowGlyphTypeAdvantagesMotivationAndCount) {
  BattleBoard bed;
  // The ground comes before the army. Set afterwards, the forest block would overwrite the figure
  // on that field.
  bed.terrain(8, 10, terrain::kForest);
  bed.place(kRed, kGeneral, 8, 10, 55, 7.0f);
  bed.terrain(8, 11, terrain::kForest);
  bed.place(kBlue, kSoldiers, 8, 11, 100, 10.0f);
  Battle battle = battleOf(kRed, kGeneral, kSoldiers);
  // The sign of the terrain bonus picks the words: 5 gives "Vorteil" and -5 "Nachteil". The
  // leader's line appears for the attacker, who has a bonus of 7, and not for the defender, who
  // has none.
  battle.attacker.terrainBonus = 5;
  battle.attacker.leaderBonus = 7;
  battle.defender.terrainBonus = -5;
  showCombatants(bed.game, battle);

  // The attacker's panel begins in column 2 and the defender's in column 50, whichever side
  // attacks.
  EXPECT_EQ(bed.textAt(20, 2, 7), "-- ¥ --");
  EXPECT_EQ(bed.textAt(21, 2, 26), "General & seine Hauptleute");
  EXPECT_EQ(bed.textAt(22, 2, 13), "** Vorteil **");
  EXPECT_EQ(bed.textAt(23, 2, 12), "! Feldherr !");
  EXPECT_EQ(bed.textAt(24, 2, 18), "Mot.  7.0 Anz.  55");
  for (int line = 20; line <= 23; ++line) EXPECT_EQ(bed.attributeAt(line, 2), makeAttribute(kLightRed)) << line;
  EXPECT_EQ(bed.attributeAt(24, 2), makeAttribute(kBrown));
  EXPECT_EQ(bed.attributeAt(24, 12), makeAttribute(kBrown));

  EXPECT_EQ(bed.textAt(20, 50, 7), "-- f --");
  EXPECT_EQ(bed.textAt(21, 50, 9), "Soldaten ");
  EXPECT_EQ(bed.textAt(22, 50, 15), "++ Nachteil ++ ");
  // One blank and the 12 characters from column 2 on make 13. Anything in the defender's panel
  // would make the line longer.
  EXPECT_EQ(bed.lineText(23).size(), 13u);  // only the attacker's "! Feldherr !"
  EXPECT_EQ(bed.textAt(24, 50, 20), "Mot. 10.0 Anz.  100 ");
  EXPECT_EQ(bed.attributeAt(20, 50), makeAttribute(kLightBlue));

  // Both armies blinked five times 0.1 seconds and stand on the board again.
  EXPECT_DOUBLE_EQ(bed.frontend.elapsedSeconds(), 1.0);
  EXPECT_EQ(bed.characterOf(8, 10), glyph::kGeneral);
  EXPECT_EQ(bed.characterOf(8, 11), 102);
  // The figure covers its ground, so the forest has to be remembered in the army and survive the
  // blinking.
  EXPECT_EQ(bed.army(kRed, kGeneral).terrainUnder, terrain::kForest);
}

TEST(BattleReport, LeaderLineStaysOnLine23WithoutAnAdvantage) {
  BattleBoard bed;
  bed.place(kBlue, kKing, 8, 10);
  bed.place(kRed, kSoldiers, 8, 11);
  Battle battle = battleOf(kBlue, kKing, kSoldiers);
  battle.attacker.leaderBonus = 6;
  showCombatants(bed.game, battle);
  EXPECT_EQ(bed.textAt(22, 2, 14), std::string(14, ' '));
  EXPECT_EQ(bed.textAt(23, 2, 12), "! Feldherr !");
  // The attacker is blue here: the colour goes with the side, not with the panel.
  EXPECT_EQ(bed.attributeAt(23, 2), makeAttribute(kLightBlue));
  EXPECT_EQ(bed.textAt(22, 50, 14), std::string(14, ' '));
  EXPECT_EQ(bed.textAt(23, 50, 12), std::string(12, ' '));
}

TEST(BattleReport, DrawShowsRemisAndMarksTheStrongerParty) {
  struct Case {
    int attackerSide;
    int a;
    int d;
    int markerColumn;  // 0: no marker
    uint8_t markerAttribute;
  };
  // The place of the marker goes with the role, column 36 for the attacker and 41 for the
  // defender; its colour goes with the side, 0x7C for red and 0x79 for blue. Equal values get no
  // marker.
  const Case cases[] = {{kRed, 125, 63, 36, 0x7C}, {kRed, 63, 125, 41, 0x79}, {kBlue, 125, 63, 36, 0x79},
                        {kBlue, 40, 40, 0, 0}};
  for (const Case& c : cases) {
    // A new board for each case, so that no marker is left over from the one before.
    BattleBoard bed;
    Battle battle = battleOf(c.attackerSide, kSoldiers, kSoldiers);
    battle.outcome = Outcome::Draw;
    battle.attacker.battleValue = static_cast<int16_t>(c.a);
    battle.defender.battleValue = static_cast<int16_t>(c.d);
    showOutcome(bed.game, battle);
    EXPECT_EQ(bed.textAt(20, 34, 12), "┌──────────┐");
    for (int line = 21; line <= 23; ++line) {
      EXPECT_EQ(bed.textAt(line, 34, 1), "│");
      EXPECT_EQ(bed.textAt(line, 45, 1), "│");
    }
    EXPECT_EQ(bed.textAt(24, 34, 12), "└──────────┘");
    EXPECT_EQ(bed.attributeAt(20, 34), makeAttribute(kBlack, kLightGrey));
    EXPECT_EQ(bed.textAt(21, 37, 5), "REMIS");
    EXPECT_EQ(bed.attributeAt(21, 37), makeAttribute(blinking(kWhite), kLightGrey));
    // Columns 35 to 44 are the whole inside of the box, between the borders in 34 and 45. Counting
    // in it also finds a second marker in a wrong place.
    const std::string markers = bed.textAt(22, 35, 10);
    if (c.markerColumn == 0) {
      EXPECT_EQ(markers, std::string(10, ' ')) << c.a << " " << c.d;
    } else {
      EXPECT_EQ(bed.textAt(22, c.markerColumn, 1), "*") << c.a << " " << c.d;
      EXPECT_EQ(bed.attributeAt(22, c.markerColumn), c.markerAttribute) << c.a << " " << c.d;
      EXPECT_EQ(std::count(markers.begin(), markers.end(), '*'), 1) << c.a << " " << c.d;
    }
  }
}

TEST(BattleReport, DecisionNamesTheWinnerAndBlueBlinksOnlyAsAttacker) {
  struct Case {
    int attackerSide;
    Outcome outcome;
    const char* text;
    uint8_t attribute;
  };
  // Red has the same attribute in both roles. Blue's 0x99 and 0x19 differ in the top bit alone,
  // the one that makes a text attribute blink.
  const Case cases[] = {{kRed, Outcome::AttackerWins, "ROT SIEG", 0xCF},
                        {kBlue, Outcome::DefenderWins, "ROT SIEG", 0xCF},
                        {kBlue, Outcome::AttackerWins, "BL. SIEG", 0x99},
                        {kRed, Outcome::DefenderWins, "BL. SIEG", 0x19}};
  for (const Case& c : cases) {
    BattleBoard bed;
    Battle battle = battleOf(c.attackerSide, kSoldiers, kSoldiers);
    battle.outcome = c.outcome;
    // The attacker's value is the higher one even where the defender wins, so the name shown must
    // come from the outcome and not from comparing the values.
    battle.attacker.battleValue = 125;
    battle.defender.battleValue = 20;
    showOutcome(bed.game, battle);
    EXPECT_EQ(bed.textAt(21, 36, 8), c.text);
    EXPECT_EQ(bed.attributeAt(21, 36), c.attribute) << c.text;
    // The marker belongs to a draw: after a decision its line is blank, although the values
    // differ.
    EXPECT_EQ(bed.textAt(22, 35, 10), std::string(10, ' '));
  }
}

TEST(BattleReport, LossesStandInTheBoxInEachSidesColoursForSixSeconds) {
  BattleBoard bed;
  Battle battle = battleOf(kRed, kSoldiers, kSoldiers);
  battle.attacker.loss = -11;
  battle.defender.loss = 0;
  showOutcome(bed.game, battle);
  showLosses(bed.game, battle);
  EXPECT_EQ(bed.textAt(23, 34, 12), "│ -11   0  │");
  EXPECT_EQ(bed.attributeAt(23, 36), makeAttribute(kLightRed, kDarkRed));
  // The defender's colour begins in column 41, on the blank before the 0, where a loss would have
  // its minus sign.
  EXPECT_EQ(bed.attributeAt(23, 41), makeAttribute(kLightBlue, kDarkBlue));
  EXPECT_DOUBLE_EQ(bed.frontend.elapsedSeconds(), 6.0);
}

}  // namespace
}  // namespace tarvos::testing
