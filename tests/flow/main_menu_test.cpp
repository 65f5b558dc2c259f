// The main menu: its layout, the rounding of the choice and the repeat after a bad entry.
#include <gtest/gtest.h>

#include "flow/program.h"
#include "platform/program_end.h"
#include "support/test_bed.h"

namespace tarvos::testing {
namespace {

TEST(MainMenu, ShowsTitleBoxAndTheFourChoices) {
  TestBed bed;
  EXPECT_TRUE(runsOutOfKeys(bed, [&] { runMainMenu(bed.game); }));  // the script is empty: the menu waits
  EXPECT_EQ(bed.textAt(1, 1, 18), "┌────────────────┐");
  EXPECT_EQ(bed.textAt(2, 1, 18), "│ Tarvos - Realm │");
  EXPECT_EQ(bed.textAt(3, 1, 18), "└────────────────┘");
  EXPECT_EQ(bed.attributeAt(2, 3), makeAttribute(kDarkRed, kBrown));  // red on brown
  EXPECT_EQ(bed.textAt(10, 20, 14), " 1 = Erklärung");
  EXPECT_EQ(bed.textAt(11, 20, 29), " 2 = User - Genesis - Routine");
  EXPECT_EQ(bed.textAt(12, 20, 16), " 3 = Spielbeginn");
  EXPECT_EQ(bed.textAt(13, 20, 16), " 4 = Altes Spiel");
  EXPECT_EQ(bed.attributeAt(10, 21), makeAttribute(kLightGrey));
  EXPECT_EQ(bed.textAt(15, 21, 2), "? ");
}

TEST(MainMenu, BadEntryShowsTheMenuAgainBelowTheOldEntry) {
  TestBed bed("5\r");
  EXPECT_TRUE(runsOutOfKeys(bed, [&] { runMainMenu(bed.game); }));
  EXPECT_EQ(bed.textAt(15, 21, 3), "? 5");
  EXPECT_EQ(bed.textAt(16, 1, 18), "┌────────────────┐");
  EXPECT_EQ(bed.textAt(17, 1, 18), "│ Tarvos - Realm │");
  EXPECT_EQ(bed.textAt(18, 1, 18), "└────────────────┘");
  EXPECT_EQ(bed.textAt(15, 21, 2), "? ");  // the new prompt overwrote the old entry's start
}

// Entries that repeat the question: they leave the title box a second time at line 16.
TEST(MainMenu, EntriesOutsideOneToFourAfterRoundingRepeat) {
  for (const char* entry : {"0\r", "5\r", "-1\r", "drei\r", "0.5\r", "4.6\r", "\r"}) {
    TestBed bed(entry);
    EXPECT_TRUE(runsOutOfKeys(bed, [&] { runMainMenu(bed.game); })) << entry;
    EXPECT_EQ(bed.textAt(17, 1, 18), "│ Tarvos - Realm │") << entry;
  }
}

// Choices that dispatch: whatever the chosen part shows, the menu is not repeated below
// the entry. The instructions take a key for each of their eleven pages.
TEST(MainMenu, RoundedChoicesDispatch) {
  for (const char* entry : {"1\rabcdefghijk", "2.5\r", "1.5\r", "3\r", "4.4\r"}) {
    TestBed bed(entry);
    EXPECT_TRUE(runsOutOfKeys(bed, [&] { runMainMenu(bed.game); })) << entry;
    EXPECT_NE(bed.textAt(17, 1, 18), "│ Tarvos - Realm │") << entry;
  }
}

}  // namespace
}  // namespace tarvos::testing
