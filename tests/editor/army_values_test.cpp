// The army values table: its texts and colours, the order of the armies, which entries are
// taken and which are asked again, and the confirmation.
#include "editor/army_values.h"

#include <gtest/gtest.h>

#include "editor/editor_keys.h"
#include "platform/program_end.h"
#include "support/test_bed.h"

namespace tarvos::testing {
namespace {

// Feeds typed keys to enterArmyValues through a TestBed and then checks the screen and the armies
// in the game state. Entry runs through red armies 1 to 26 and then blue 1 to 26, motivation
// before count for each, and closes with a j/n question. Where a script stops early, runsOutOfKeys
// must return true, and the checks see the screen as it stands at the open question. A complete
// script lets the call return by itself, and keysLeft then shows whether all its keys were used.
TEST(ArmyValues, ExplanationAndTableOfTheFirstArmy) {
  TestBed bed;
  EXPECT_TRUE(runsOutOfKeys(bed, [&] { enterArmyValues(bed.game); }));  // waiting for the king's motivation
  EXPECT_EQ(bed.lineText(1), "Sie bestimmen nun die Anfangsmotivation und die Anfangsstärke");
  EXPECT_EQ(bed.lineText(2), "der Armeen.");
  EXPECT_EQ(bed.attributeAt(1, 1), makeAttribute(kLightGrey));
  EXPECT_EQ(bed.lineText(6), "Truppeninitialisierung :");
  EXPECT_EQ(bed.attributeAt(6, 1), makeAttribute(kYellow));
  EXPECT_EQ(bed.lineText(8), "(Motivation :  1 -  10 /    10=Maximum )");
  EXPECT_EQ(bed.lineText(9), "(Anzahl     :  1 - 100 /   100=Maximum )");
  EXPECT_EQ(bed.lineText(10), "(Kampfstärke: 10 -  35 /zur Information)");
  EXPECT_EQ(bed.attributeAt(10, 1), makeAttribute(kBrown));
  EXPECT_EQ(bed.lineText(15), "    Truppe                     │ Motivation │ Anzahl     │ Kampfstärke");
  EXPECT_EQ(bed.lineText(16), "   ────────────────────────────┼────────────┼────────────┼─────────────");
  EXPECT_EQ(bed.attributeAt(15, 5), makeAttribute(kBrown));
  EXPECT_EQ(bed.attributeAt(16, 32), makeAttribute(kBrown));
  EXPECT_EQ(bed.lineText(17), "    König & seine Leibwache    │ ?          │            │   30");
  EXPECT_EQ(bed.attributeAt(17, 5), makeAttribute(kDarkRed));   // red army name in red
  EXPECT_EQ(bed.attributeAt(17, 62), makeAttribute(kDarkRed));  // its strength, too
  EXPECT_EQ(bed.attributeAt(17, 34), makeAttribute(kDarkRed));  // and the entry
  EXPECT_EQ(bed.attributeAt(17, 32), makeAttribute(kBrown));  // the table lines stay brown
}

TEST(ArmyValues, EveryArmyGetsItsTypeFromTheRosterAndTheTypedValues) {
  // The script covers 52 armies: one with its own values, 50 alike and one more with its own. A
  // wrong number in the middle would shift the last pair to another army or leave the "j" unread.
  // 100.5 rounds to 100 and 0.6 to 1, so both counts are just within the limits.
  TestBed bed("5.5\r100.5\r" + sameValues("7", "40", 50) + "10\r0.6\rj\r");
  enterArmyValues(bed.game);
  const GameState& state = bed.game.state;
  for (int side = kRed; side <= kBlue; ++side) {
    for (int number = 1; number <= kArmiesPerSide; ++number) {
      const Army& army = state.army(side, number);
      EXPECT_EQ(army.typeName, fromUtf8(rosterEntry(number).typeName));
      EXPECT_EQ(army.strength, rosterEntry(number).strength);
      EXPECT_EQ(army.glyph, rosterEntry(number).glyph);
    }
  }
  EXPECT_EQ(state.army(kRed, 1).motivation, 5.5f);  // red army 1 is asked first
  EXPECT_EQ(state.army(kRed, 1).count, 100);
  EXPECT_EQ(state.army(kBlue, 25).motivation, 7.0f);
  EXPECT_EQ(state.army(kBlue, 26).motivation, 10.0f);  // and blue army 26 last
  EXPECT_EQ(state.army(kBlue, 26).count, 1);
  EXPECT_EQ(bed.frontend.keysLeft(), 0u);
}

// The king's motivation is typed, then "7" and "50". Taken, the "7" is his count; asked
// again, the "7" becomes his motivation and "50" his count.
TEST(ArmyValues, MotivationIsTakenFromOneToTen) {
  // The limits apply to the unrounded motivation, so 0.99 and 10.01 are refused although they
  // would round to 1 and 10. 1e39 fits a double but not a float, and 1e400 fits neither; both must
  // lead to a new question.
  const struct {
    const char* entry;
    bool taken;
  } cases[] = {{"1", true},     {"10", true},    {"5.5", true},  {"7.3", true}, {"0.99", false},
               {"10.01", false}, {"0", false},   {"-5", false},  {"Mut", false}, {"", false},
               {"1e39", false},  {"1e400", false}};
  for (const auto& [entry, taken] : cases) {
    // With "5.5" the king gets 5.5 and 7, and the "50" goes to red army 2 as a motivation, where
    // it is out of range. With "0" he gets 7 and 50. Either way the keys end at army 2's
    // motivation.
    TestBed bed(std::string(entry) + "\r7\r50\r");
    EXPECT_TRUE(runsOutOfKeys(bed, [&] { enterArmyValues(bed.game); })) << entry;
    const Army& king = bed.game.state.army(kRed, 1);
    if (taken) {
      // std::stod throws on "Mut", on the empty entry and on 1e400, so the conversion must stay in
      // the branch for taken entries.
      EXPECT_EQ(king.motivation, static_cast<float>(std::stod(entry))) << entry;
      EXPECT_EQ(king.count, 7) << entry;
    } else {
      EXPECT_EQ(king.motivation, 7.0f) << entry;
      EXPECT_EQ(king.count, 50) << entry;
    }
  }
}

// The king's count is typed, then "42". Taken, the count is the rounded entry; asked
// again, it is 42.
TEST(ArmyValues, CountIsRoundedAndTakenFromOneToHundred) {
  // Halves round to the even neighbour, and the range is checked after rounding: 100.5 becomes 100
  // and is taken, 0.5 becomes 0 and is refused, as is 100.6, which becomes 101. 40000 is too large
  // for a signed 16-bit integer and 1e12 for a 32-bit one.
  const struct {
    const char* entry;
    int count;
  } cases[] = {{"1", 1},       {"100", 100},  {"0.6", 1},    {"100.5", 100}, {"2.5", 2},  {"3.5", 4},
               {"0.5", 42},    {"100.6", 42}, {"0", 42},     {"-1", 42},     {"viele", 42},
               {"40000", 42},  {"1e12", 42}};
  for (const auto& [entry, count] : cases) {
    TestBed bed("5\r" + std::string(entry) + "\r42\r");
    EXPECT_TRUE(runsOutOfKeys(bed, [&] { enterArmyValues(bed.game); })) << entry;
    EXPECT_EQ(bed.game.state.army(kRed, 1).count, count) << entry;
  }
}

TEST(ArmyValues, ReaskedEntryIsTypedAtTheSamePlaceOverTheOldOne) {
  TestBed bed("10.01\r5\r100.6\r7");  // the last entry is still being typed
  EXPECT_TRUE(runsOutOfKeys(bed, [&] { enterArmyValues(bed.game); }));
  // The new entry starts in column 36 and the old one is not blanked: "5" over "10.01" shows
  // 50.01, and "7" over "100.6" shows 700.6. The leftover characters are no part of the entry.
  EXPECT_EQ(bed.textAt(17, 34, 7), "? 50.01");
  EXPECT_EQ(bed.textAt(17, 47, 7), "? 700.6");
}

TEST(ArmyValues, NextArmyBlanksTheEntryLineAndBlueArmiesAreShownInBlue) {
  TestBed bed(sameValues("5", "50", kArmiesPerSide) + "6\r");
  EXPECT_TRUE(runsOutOfKeys(bed, [&] { enterArmyValues(bed.game); }));  // at blue army 1's count
  EXPECT_EQ(bed.lineText(17), "    König & seine Leibwache    │ ? 6        │ ?          │   30");
  EXPECT_EQ(bed.attributeAt(17, 5), makeAttribute(kDarkBlue));
  EXPECT_EQ(bed.attributeAt(17, 36), makeAttribute(kDarkBlue));
  EXPECT_EQ(bed.game.state.army(kRed, 26).count, 50);
}

TEST(ArmyValues, ConfirmationTakesOnlyLowerCaseJAndN) {
  // "J", "N" and "ja" must each bring the question back. An "N" taken as "n" would start the entry
  // over, and the remaining keys would then be read as values.
  TestBed bed(sameValues("5", "50") + "J\rN\rja\rj\r");
  enterArmyValues(bed.game);
  EXPECT_EQ(bed.frontend.keysLeft(), 0u);
  EXPECT_EQ(bed.textAt(20, 1, 48), "Sind Ihre Eingaben vollständig korrekt (j/n) ? j");
  EXPECT_EQ(bed.attributeAt(20, 1), makeAttribute(kLightGrey));
}

TEST(ArmyValues, AnswerNEntersAllArmiesAgainFromTheExplanation) {
  TestBed bed(sameValues("5", "50") + "n\r");
  EXPECT_TRUE(runsOutOfKeys(bed, [&] { enterArmyValues(bed.game); }));
  EXPECT_EQ(bed.lineText(1), "Sie bestimmen nun die Anfangsmotivation und die Anfangsstärke");
  EXPECT_EQ(bed.lineText(17), "    König & seine Leibwache    │ ?          │            │   30");
  EXPECT_EQ(bed.lineText(20), "");

  // The first call ended when its keys ran out, so the second starts at red army 1 and needs
  // values for all 52 armies again. The 60 and 6 then replace the 50 and 5 of the first pass.
  bed.type(sameValues("6", "60") + "j\r");
  bed.game.text().clear();
  enterArmyValues(bed.game);
  EXPECT_EQ(bed.game.state.army(kRed, 1).count, 60);
  EXPECT_EQ(bed.game.state.army(kBlue, 26).motivation, 6.0f);
}

}  // namespace
}  // namespace tarvos::testing
