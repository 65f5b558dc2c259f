// Loading a saved game from the main menu: the screen with the listing, the summary and the
// confirmation, and files that cannot be loaded.
#include "persist/load_game.h"

#include <gtest/gtest.h>

#include "flow/game_start.h"
#include "persist/sample_game.h"
#include "persist/save_file.h"
#include "platform/program_end.h"
#include "support/test_bed.h"

namespace tarvos::testing {
namespace {

// A test bed with one real save, one file of another kind and a marker world name, so a test can
// tell whether loading touched the state. The hook runs each time the game waits for a key and
// adds the whole screen, 25 lines each ended by a newline, to shots. The shots therefore follow
// the key script: index 0 is the screen before the first key is taken.
struct LoadBed : TestBed {
  explicit LoadBed(std::string_view keys = {}) : TestBed(keys) {
    files.put("spiel1.sps", encodeSave(sampleState()));
    files.put("welt.tvr", "not a save");
    game.state.worldFileName = "vorher";
    frontend.onBlock([this] {
      std::string screen;
      for (int line = 1; line <= 25; ++line) screen += lineText(line) + "\n";
      shots.push_back(screen);
    });
  }
  std::vector<std::string> shots;
};

std::string lineOf(const std::string& shot, int line) {
  size_t start = 0;
  for (int i = 1; i < line; ++i) start = shot.find('\n', start) + 1;
  return shot.substr(start, shot.find('\n', start) - start);
}

TEST(LoadingAGame, ScreenListsTheSaveFilesAndAsksForOne) {
  LoadBed bed("\r");
  // The upper-case suffix and the senseless content show that the listing goes by the suffix in
  // either case and does not ask for a readable save.
  bed.files.put("zweites.SPS", "x");
  EXPECT_FALSE(loadSavedGame(bed.game));
  ASSERT_EQ(bed.shots.size(), 1u);
  const std::string& shot = bed.shots[0];
  EXPECT_EQ(lineOf(shot, 2), "│ Tarvos - Realm │");
  EXPECT_EQ(lineOf(shot, 4), "");
  EXPECT_EQ(lineOf(shot, 5), "Laden eines alten Spiels !");
  EXPECT_EQ(lineOf(shot, 7), "SPIEL1  .SPS      ZWEITES .SPS");
  EXPECT_EQ(lineOf(shot, 8), " 1000000 Bytes free");
  EXPECT_EQ(lineOf(shot, 10), "Bitte File eingeben (ohne .Suffix) : ?");
}

TEST(LoadingAGame, FolderWithoutSaveFilesSaysSo) {
  // A plain TestBed, because LoadBed would already put a save into the folder.
  TestBed bed("\r");
  std::string listing;
  bed.frontend.onBlock([&] { listing = bed.lineText(7); });
  EXPECT_FALSE(loadSavedGame(bed.game));
  EXPECT_EQ(listing, "Keine passenden Dateien gefunden .");
}

// An empty name goes back to the menu; names that cannot be a save file of this folder
// build the screen again (else the script would need a key for a message).
TEST(LoadingAGame, EmptyNameGoesBackAndImpossibleNamesAreAskedAgain) {
  // The first Enter sends the refused name, the second an empty one that leads back to the menu.
  // "neunzeich" has nine letters, one more than a name may have.
  for (const char* entries : {"\r", "neunzeich\r\r", "../spiel1\r\r", ".spiel1\r\r", "a/b\r\r"}) {
    LoadBed bed(entries);
    EXPECT_FALSE(loadSavedGame(bed.game));
    EXPECT_EQ(bed.game.state.worldFileName, "vorher") << entries;
    EXPECT_EQ(bed.lineText(5), "") << entries << ": the screen is cleared";
    // No key left over and none lacking: a refusal takes no key of its own.
    EXPECT_EQ(bed.frontend.keysLeft(), 0u);
  }
}

TEST(LoadingAGame, ARefusedNameIsSaidAboveTheQuestion) {
  // No second Enter here: the game must stop at the repeated question, as leaving would clear the
  // refusal from the screen.
  LoadBed bed(".spiel1\r");
  EXPECT_TRUE(runsOutOfKeys(bed, [&] { loadSavedGame(bed.game); }));
  int question = 0;
  for (int line = 1; line <= kScreenLines; ++line) {
    if (bed.lineText(line).starts_with("Bitte File eingeben")) question = line;
  }
  // Stops the test if the question was not found, and makes sure there is a line above it to look
  // at.
  ASSERT_GT(question, 1);
  EXPECT_EQ(bed.lineText(question - 1), "Der Name darf nicht mit einem Punkt beginnen !");
  EXPECT_EQ(bed.attributeAt(question - 1, 1), makeAttribute(kLightRed));
}

TEST(LoadingAGame, ShowsWhatTheFileHoldsAndRejectedGoesBackToTheMenu) {
  // Only the small n rejects.
  LoadBed bed("spiel1\rJNxn");
  EXPECT_FALSE(loadSavedGame(bed.game));
  // Six letters, Enter and four answers make 11 waits. Shots 0 to 6 belong to the name, so shot 7
  // is the first with the summary.
  ASSERT_EQ(bed.shots.size(), 11u) << "J, N and x are ignored";
  const std::string& shot = bed.shots[7];
  EXPECT_EQ(lineOf(shot, 11), "");
  EXPECT_EQ(lineOf(shot, 12), "spiel1.sps  : Datenfile");
  EXPECT_EQ(lineOf(shot, 13), "                        - Spiel : Welt1");
  EXPECT_EQ(lineOf(shot, 14), "                        - Spielrunde :  12");
  EXPECT_EQ(lineOf(shot, 15), "                        - (rot)Rot  kontra  Blau(blau)");
  EXPECT_EQ(lineOf(shot, 16), "");
  EXPECT_EQ(lineOf(shot, 17), "Correct ? (j/n)");
  EXPECT_EQ(bed.lineText(12), "") << "the screen is cleared for the menu";
  // What was read stays; a later game start builds its own state.
  EXPECT_EQ(bed.game.state.worldFileName, "Welt1");
  EXPECT_EQ(bed.game.state.roundNumber, 12);
}

TEST(LoadingAGame, ConfirmedGameGoesOnInTheRoundItWasSavedIn) {
  // The name is typed in capitals, yet finds spiel1.sps.
  LoadBed bed("SPIEL1\rj");
  // The summary colours, looked at while the game waits for the answer.
  int summaryAttribute = -1;
  int questionAttribute = -1;
  bool boardShown = false;
  bed.frontend.onBlock([&] {
    if (bed.lineText(17) == "Correct ? (j/n)") {
      summaryAttribute = bed.attributeAt(12, 1);
      questionAttribute = bed.attributeAt(17, 1);
    }
    // Overwritten at each wait, so what counts is the last one, after the game screen was built.
    boardShown = bed.textAt(3, 2, 2) == "┌─";
  });
  ASSERT_TRUE(loadSavedGame(bed.game));
  // The script holds nothing after the j, so play stops at the first key it wants.
  EXPECT_TRUE(runsOutOfKeys(bed, [&] { playOnGameScreen(bed.game); }));  // the game is played on
  EXPECT_TRUE(boardShown) << "the game screen follows";
  EXPECT_EQ(summaryAttribute, makeAttribute(kDarkRed));
  EXPECT_EQ(questionAttribute, makeAttribute(kLightGrey));
  const GameState expected = sampleState();
  // Saved in round 12, the state now holds 11. The step back belongs to the confirmed game: after
  // a rejected one the number is still 12.
  EXPECT_EQ(bed.game.state.roundNumber, expected.roundNumber - 1) << "the round loop counts it again";
  EXPECT_EQ(bed.game.state.worldFileName, "Welt1");
  EXPECT_TRUE(bed.game.state.army(kBlue, 2) == expected.army(kBlue, 2));
  EXPECT_TRUE(bed.game.state.history(kRed, 12) == expected.history(kRed, 12));
  EXPECT_TRUE(bed.game.state.counters(kBlue) == expected.counters(kBlue));
  EXPECT_TRUE(bed.game.state.terrainMap == expected.terrainMap);
  EXPECT_TRUE(bed.game.state.boardTerrain == expected.terrainMap) << "the war goes on in the landscape it was saved in";
}

TEST(LoadingAGame, TrailingBlanksAreNoPartOfTheName) {
  // The quoted entry is ten characters long but still accepted, so the limit of eight applies to
  // what is left without quotes and trailing blanks.
  for (const char* typed : {"spiel1 ", "\"spiel1  \""}) {
    LoadBed bed(std::string(typed) + "\rj");
    EXPECT_TRUE(loadSavedGame(bed.game)) << typed;
    EXPECT_EQ(bed.game.state.worldFileName, "Welt1") << typed;
  }
}

TEST(LoadingAGame, FileThatCannotBeLoadedIsReportedAndNothingOfItIsUsed) {
  const std::string good = encodeSave(sampleState());
  struct Case {
    const char* what;
    const char* name;
    std::string data;
    const char* reason;
  };
  // The last case swaps only the first line, up to its CR, for one with round 0; the rest stays
  // good, so nothing else can be the reason.
  const Case cases[] = {
      {"missing", "fehlt", "", "Datei nicht gefunden"},
      {"ends early", "kurz", good.substr(0, good.size() / 2), "die Datei endet zu früh"},
      {"a round that cannot be", "null", "\"W\",\"B\",\"R\",.3,0" + good.substr(good.find('\r')),
       "nicht zwischen 1 und 32767"},
  };
  for (const Case& test : cases) {
    // The blank after Enter answers the "- taste -" of the error message.
    LoadBed bed(std::string(test.name) + "\r ");
    // Empty data stands for a file that is not there at all.
    if (!test.data.empty()) bed.files.put(std::string(test.name) + ".sps", test.data);
    // Taken after LoadBed has set its marker, so the comparison below covers the whole state, not
    // just the world name.
    const GameState before = bed.game.state;
    EXPECT_FALSE(loadSavedGame(bed.game));  // back to the menu
    // The last wait is the one at the error message.
    const std::string& shot = bed.shots.back();
    EXPECT_EQ(lineOf(shot, 11), "") << test.what;
    EXPECT_EQ(lineOf(shot, 12), "Das File " + std::string(test.name) + ".sps kann nicht geladen werden :")
        << test.what;
    EXPECT_NE(lineOf(shot, 13).find(test.reason), std::string::npos) << test.what << ": " << lineOf(shot, 13);
    EXPECT_EQ(lineOf(shot, 24).substr(68), "- taste -") << test.what;
    EXPECT_TRUE(bed.game.state == before) << test.what;
    EXPECT_EQ(bed.lineText(12), "") << test.what << ": the screen is cleared for the menu";
    EXPECT_EQ(bed.frontend.keysLeft(), 0u) << test.what;
  }
}

}  // namespace
}  // namespace tarvos::testing
