// The story screen, the file name and the writing of the world file, with what happens
// when the world cannot be written.
#include "editor/story_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_keys.h"
#include "platform/program_end.h"
#include "screen/board.h"
#include "state/world_file.h"
#include "support/test_bed.h"

namespace tarvos::testing {
namespace {

TEST(StoryEditor, ScreenShowsHeadingAndABrownBarForTheLineBeingWritten) {
  TestBed bed("Es war einmal");
  EXPECT_TRUE(runsOutOfKeys(bed, [&] { writeStory(bed.game); }));
  EXPECT_EQ(bed.lineText(1), "Die Einleitungsstory schreiben :");
  EXPECT_EQ(bed.attributeAt(1, 1), makeAttribute(kYellow));
  EXPECT_EQ(bed.lineText(3), "(Sie müssen insgesamt 18 Zeilen schreiben mit max. 70 Zeichen)");
  EXPECT_EQ(bed.attributeAt(3, 1), makeAttribute(kLightGrey));
  EXPECT_EQ(bed.lineText(5), "Es war einmal");
  EXPECT_EQ(bed.attributeAt(5, 1), makeAttribute(kYellow, kBrown));  // typed text in yellow on brown
  // The typed text has 13 characters, so column 14 lies just behind it and shows that the bar is
  // drawn ahead of the typing.
  EXPECT_EQ(bed.attributeAt(5, 14), makeAttribute(kYellow, kBrown));
  EXPECT_EQ(bed.attributeAt(5, 70), makeAttribute(kYellow, kBrown));  // the bar ends at column 70
  EXPECT_NE(bed.attributeAt(5, 71), makeAttribute(kYellow, kBrown));
  // The bar itself begins in column 3, so a check in column 1 or 2 would prove nothing about a
  // line without text.
  EXPECT_NE(bed.attributeAt(6, 3), makeAttribute(kYellow, kBrown));  // the next bar comes with the next line
}

TEST(StoryEditor, EighteenLinesOnScreenLinesFiveToTwentyTwo) {
  std::string keys;
  for (int line = 1; line <= kStoryLines; ++line) keys += "Zeile " + std::to_string(line) + "\r";
  TestBed bed(keys);
  EXPECT_TRUE(runsOutOfKeys(bed, [&] { writeStory(bed.game); }));  // at the question
  for (int line = 1; line <= kStoryLines; ++line) {
    EXPECT_EQ(bed.game.state.story[line], "Zeile " + std::to_string(line));
    EXPECT_EQ(bed.lineText(line + 4), "Zeile " + std::to_string(line));
    EXPECT_EQ(bed.attributeAt(line + 4, 3), makeAttribute(kYellow, kBrown));
  }
  // Story lines count from 1, and entry 0 must stay empty.
  EXPECT_EQ(bed.game.state.story[0], "");
  EXPECT_EQ(bed.lineText(24), " nochmal (j/n) ?");
  EXPECT_EQ(bed.attributeAt(24, 2), makeAttribute(kLightGrey));
}

// The first line as typed, and what the story keeps and the screen shows of it.
TEST(StoryEditor, LinesAreTakenWholeWithQuotesTurnedIntoApostrophes) {
  // Blanks and commas stay as typed, and 70 characters is the longest line taken. Double quotes
  // are replaced because the world file encloses each story line in them. In "Fehler" two
  // backspaces remove "er", and the "n" then makes "Fehln".
  const struct {
    std::string typed;
    std::string kept;
  } cases[] = {
      {"", ""},
      {"  Blanks, Kommas , und mehr  ", "  Blanks, Kommas , und mehr  "},
      {"Er sprach: \"Folgt mir!\"", "Er sprach: 'Folgt mir!'"},
      {"\"", "'"},
      {"Fehler\b\bn", "Fehln"},
      {std::string(70, 'x'), std::string(70, 'x')},
  };
  for (const auto& [typed, kept] : cases) {
    TestBed bed(typed + "\r");
    EXPECT_TRUE(runsOutOfKeys(bed, [&] { writeStory(bed.game); })) << typed;
    EXPECT_EQ(bed.game.state.story[1], kept) << typed;
    EXPECT_EQ(bed.textAt(5, 1, static_cast<int>(kept.size())), kept) << typed;
    EXPECT_EQ(bed.screens.text.cursorLine(), 6) << typed;  // at the second line now
  }
}

TEST(StoryEditor, QuoteIsShownAsApostropheWhileTheLineIsStillBeingTyped) {
  TestBed bed("Ein \"");
  EXPECT_TRUE(runsOutOfKeys(bed, [&] { writeStory(bed.game); }));
  EXPECT_EQ(bed.textAt(5, 1, 5), "Ein '");
}

TEST(StoryEditor, LineOverSeventyCharactersIsAskedAgainOnTheSameLine) {
  TestBed bed(std::string(71, 'y') + "\rkurz\r");
  EXPECT_TRUE(runsOutOfKeys(bed, [&] { writeStory(bed.game); }));
  EXPECT_EQ(bed.game.state.story[1], "kurz");
  // The new bar covers columns 3 to 70; the 71st character of the refused line stays.
  EXPECT_EQ(bed.textAt(5, 1, 71), "kurz" + std::string(66, ' ') + "y");
  EXPECT_EQ(bed.screens.text.cursorLine(), 6);
  EXPECT_EQ(bed.game.state.story[2], "");
}

TEST(StoryEditor, AnswerJWritesTheWholeStoryAgain) {
  TestBed bed(repeated("alt\r", kStoryLines) + "J\rx\rj\rneu\r");
  EXPECT_TRUE(runsOutOfKeys(bed, [&] { writeStory(bed.game); }));
  EXPECT_EQ(bed.lineText(1), "Die Einleitungsstory schreiben :");
  EXPECT_EQ(bed.lineText(6), "");  // the screen was cleared
  EXPECT_EQ(bed.game.state.story[1], "neu");
  EXPECT_EQ(bed.game.state.story[2], "alt");  // replaced only once it is typed again
}

TEST(StoryEditor, AnswerNEndsTheStory) {
  TestBed bed(emptyStory() + "n\r");
  writeStory(bed.game);
  EXPECT_EQ(bed.frontend.keysLeft(), 0u);
  for (int line = 0; line <= kStoryLines; ++line) EXPECT_EQ(bed.game.state.story[line], "");
}

// A world with something in it, to see that it reaches the file.
class SaveWorld : public ::testing::Test {
 protected:
  // The recognisable values are set last, so that neither the roster nor the parking of the armies
  // can overwrite them.
  SaveWorld() {
    loadArmyRoster(bed.game.state);
    parkAllArmies(bed.game);
    bed.game.state.army(kRed, 1).count = 77;
    bed.game.state.story[1] = "Die Welt";
    // The terrain map takes the column before the row, unlike the screen checks, which take the
    // line first.
    bed.game.state.terrainMap.at(40, 10) = terrain::kMountain;
  }
  // Googletest builds a new fixture for each test, so no files or keys carry over. The member is
  // ready before the constructor body runs, although it is declared below it.
  TestBed bed;
};

TEST_F(SaveWorld, AsksForTheNameBelowTheTitleBox) {
  EXPECT_TRUE(runsOutOfKeys(bed, [&] { saveWorld(bed.game); }));
  EXPECT_EQ(bed.textAt(2, 1, 18), "│ Tarvos - Realm │");
  EXPECT_EQ(bed.lineText(6), "Bitte geben Sie nun den Namen des Files ein ,");
  EXPECT_EQ(bed.lineText(7), "(ohne das Suffix .tvr)  : ?");
  EXPECT_EQ(bed.attributeAt(6, 1), makeAttribute(kYellow));
  // The question mark is in column 27, so this is the blank behind it.
  EXPECT_EQ(bed.attributeAt(7, 28), makeAttribute(kYellow));
}

TEST_F(SaveWorld, WritesTheWorldUnderTheNameAndClearsTheScreen) {
  bed.type("welt\r");
  saveWorld(bed.game);
  // The suffix is added for the file alone; the state keeps the bare name.
  EXPECT_EQ(bed.files.get("welt.tvr"), encodeWorld(bed.game.state));
  EXPECT_EQ(bed.game.state.worldFileName, "welt");
  for (int line = 1; line <= kScreenLines; ++line) EXPECT_EQ(bed.lineText(line), "") << line;
}

TEST_F(SaveWorld, ReplacesAWorldOfTheSameName) {
  bed.files.put("welt.tvr", "alt");
  bed.type("welt\r");
  saveWorld(bed.game);
  EXPECT_EQ(bed.files.get("welt.tvr"), encodeWorld(bed.game.state));
  EXPECT_EQ(bed.files.list("tvr").size(), 1u);
}

// Each name is followed by "gut"; a name that cannot be used is asked again, so the world
// lands in gut.tvr.
TEST_F(SaveWorld, NamesThatCannotBeAWorldFileAreAskedAgain) {
  // Blanks around the name are dropped before its length is measured, so "12345678 " passes with 8
  // characters while "123456789" does not. A comma ends the name, and enclosing quotes are
  // removed. Path separators, a leading dot and names with nothing left are refused.
  const struct {
    const char* typed;
    const char* file;
  } cases[] = {
      {"12345678", "12345678.tvr"}, {"a", "a.tvr"},      {"  welt", "welt.tvr"}, {"a,b", "a.tvr"},
      {"123456789", "gut.tvr"},     {"", "gut.tvr"},     {"   ", "gut.tvr"},      {"../welt", "gut.tvr"},
      {"a/b", "gut.tvr"},           {"a\\b", "gut.tvr"}, {".welt", "gut.tvr"},   {"\"\"", "gut.tvr"},
      // Trailing blanks are no part of a file name: "welt " is welt.tvr, which "welt" opens.
      {"welt  ", "welt.tvr"},       {"12345678 ", "12345678.tvr"}, {"\"welt \"", "welt.tvr"},
  };
  for (const auto& [typed, file] : cases) {
    // Each case needs its own bed, since files from earlier cases would spoil the count of one.
    // When the first name is taken, the keys for "gut" simply remain unread.
    TestBed local(std::string(typed) + "\rgut\r");
    local.game.state = bed.game.state;
    saveWorld(local.game);
    const auto files = local.files.list("tvr");
    ASSERT_EQ(files.size(), 1u) << typed;
    EXPECT_EQ(files[0], file) << typed;
  }
}

TEST_F(SaveWorld, ARefusedNameShowsTheTitleBoxAndTheQuestionAgainWithTheReason) {
  // Nine letters, one more than allowed.
  bed.type("neunzeich\r");
  EXPECT_TRUE(runsOutOfKeys(bed, [&] { saveWorld(bed.game); }));
  EXPECT_EQ(bed.textAt(2, 1, 18), "│ Tarvos - Realm │");
  EXPECT_EQ(bed.lineText(5), "Der Name ist zu lang : höchstens 8 Zeichen !");
  EXPECT_EQ(bed.attributeAt(5, 1), makeAttribute(kLightRed));
  EXPECT_EQ(bed.lineText(6), "Bitte geben Sie nun den Namen des Files ein ,");
  EXPECT_EQ(bed.attributeAt(6, 1), makeAttribute(kYellow));
  EXPECT_EQ(bed.lineText(7), "(ohne das Suffix .tvr)  : ?");
  EXPECT_EQ(bed.lineText(8), "");
}

TEST_F(SaveWorld, WorldThatCannotBeWrittenIsKeptAndTheNameAskedAgain) {
  // The first "welt" meets the failing write, "x" answers the wait below the message, and the
  // second "welt" is the new attempt.
  bed.files.failWrites("Diskette voll - kein Platz mehr"_cp);
  bed.type("welt\r" "x" "welt\r");
  std::vector<std::string> message;
  int nameQuestions = 0;
  bed.frontend.onBlock([&] {
    // Once a letter is typed the line no longer equals the bare question, so each asking counts
    // once.
    if (bed.lineText(7) == "(ohne das Suffix .tvr)  : ?") ++nameQuestions;
    if (bed.textAt(24, 69, 9) == "- taste -") {
      for (int line = 10; line <= 13; ++line) message.push_back(bed.lineText(line));
      EXPECT_EQ(bed.attributeAt(10, 1), makeAttribute(kLightRed));
      EXPECT_FALSE(bed.files.get("welt.tvr"));
      // Writing has to work again before saveWorld goes on, because the second attempt happens
      // within the same call.
      bed.files.failWrites("");  // room on the disk again
    }
  });
  saveWorld(bed.game);
  EXPECT_EQ(message, (std::vector<std::string>{"Das File welt.tvr kann nicht geschrieben werden :",
                                               "Diskette voll - kein Platz mehr", "",
                                               "Die Welt bleibt erhalten. Bitte geben Sie den Namen noch einmal ein."}));
  EXPECT_EQ(nameQuestions, 2);
  // Decoding into a fresh state shows that the values set by the fixture survived the failed write
  // and reached the file. An empty result from decodeWorld means success; without it the checks
  // below would be pointless.
  GameState written;
  ASSERT_EQ(decodeWorld(*bed.files.get("welt.tvr"), written), "");
  EXPECT_EQ(written.army(kRed, 1).count, 77);
  EXPECT_EQ(written.story[1], "Die Welt");
  EXPECT_EQ(written.terrainMap.at(40, 10), terrain::kMountain);
  EXPECT_EQ(bed.lineText(10), "");  // and the screen cleared for the menu
}

}  // namespace
}  // namespace tarvos::testing
