// A war ended from outside is kept as it stood at the last save prompt, byte for byte the
// save the players could have made there; a war played to its end keeps nothing.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "flow/program.h"
#include "language/mo_catalog.h"
#include "persist/autosave.h"
#include "persist/load_game.h"
#include "persist/save_file.h"
#include "platform/directory_files.h"
#include "platform/program_end.h"
#include "persist/sample_game.h"
#include "support/files.h"
#include "support/small_war.h"
#include "support/temp_folder.h"

namespace tarvos::testing {
namespace {

// The small war up to round 3: the players save at its prompt (as "runde3") when asked to,
// and the window is closed in the middle of the red king's orders.
struct WarClosedInRoundThree {
  explicit WarClosedInRoundThree(bool saveAtThePrompt) : bed("xy3\rkrieg\r.3\rBlau\rRot\r"), players(bed, smallWarPlan) {
    bed.files.put("krieg.tvr", smallWarWorld());
    players.onWait = [this, saveAtThePrompt] {
      if (bed.game.state.roundNumber != 3) return;
      if (players.lineHas(21, "Spielstand abspeichern") && saveAtThePrompt && !saved) {
        saved = true;
        bed.type("jrunde3\r");
      }
      if (players.lineHas(24, "1=clear-Truppen")) throw ProgramEnd{exit_status::kNormal, {}, true};
    };
    try {
      runProgram(bed.game);
    } catch (const ProgramEnd& end) {
      quit = end.quit;
    }
  }
  TestBed bed;
  AutoPlayer players;
  bool saved = false;
  bool quit = false;
};

TEST(Autosave, KeepsTheWarAsTheLastSavePromptWouldHaveSavedIt) {
  WarClosedInRoundThree savedThere(true);
  const auto saved = savedThere.bed.files.get("runde3.sps");
  ASSERT_TRUE(saved);

  WarClosedInRoundThree closed(false);
  ASSERT_TRUE(closed.quit);
  EXPECT_EQ(writeAutosave(closed.bed.game).keptIn, "autosave.sps");
  EXPECT_EQ(closed.bed.files.get("autosave.sps"), saved);
  EXPECT_EQ(closed.bed.files.list("sps"), std::vector<std::string>{"autosave.sps"});
}

TEST(Autosave, AWarPlayedToItsEndKeepsNothing) {
  TestBed bed("xy3\rkrieg\r.3\rBlau\rRot\r");
  bed.files.put("krieg.tvr", smallWarWorld());
  AutoPlayer players(bed, smallWarPlan);
  EXPECT_THROW(runProgram(bed.game), ProgramEnd);
  EXPECT_GT(bed.game.state.roundNumber, 3);
  EXPECT_FALSE(writeAutosave(bed.game).hadWar);
  EXPECT_TRUE(bed.files.list("sps").empty());

  // Nor does a program that ends before any war.
  TestBed menu("xy");
  EXPECT_THROW(runProgram(menu.game), ProgramEnd);
  EXPECT_FALSE(writeAutosave(menu.game).hadWar);
  EXPECT_TRUE(menu.files.list("sps").empty());
}

// A game that plays in a real folder, at the last save prompt of a war of its own kings.
struct GameInFolder {
  GameInFolder(const std::filesystem::path& folder, const std::string& redKing, int round)
      : files(folder.string()), game(Platform{bed.screens, bed.frontend, bed.frontend, bed.frontend, files}, bed.random) {
    game.state = sampleState();
    game.state.redKingName = redKing;
    game.state.roundNumber = round;
    game.warAtLastSavePrompt = encodeSave(game.state);
  }
  TestBed bed;
  DirectoryFiles files;
  Game game;
};

TEST(Autosave, NamesFitTheLoadScreensEightLetters) {
  const std::vector<std::pair<int, std::string>> names = {
      {1, "autosave"}, {2, "autosav2"}, {9, "autosav9"}, {10, "autosa10"}, {99, "autosa99"}};
  for (const auto& [number, name] : names) {
    EXPECT_EQ(autosaveName(number), name);
    EXPECT_TRUE(isAutosaveName(name));
  }
  for (const char* other : {"autosav1", "autosa100", "autosav", "runde3", "AUTOSAV2x"}) EXPECT_FALSE(isAutosaveName(other)) << other;
  EXPECT_TRUE(isAutosaveName("AutoSav2"));
}

// Two games in one folder, both ended from outside: each war is kept, neither replaces the
// other, nor an older autosave; a war loaded from an autosave goes back into it.
TEST(Autosave, TwoGamesInOneFolderBothKeepTheirWars) {
  TempFolder folder("autosaves");
  GameInFolder first(folder.path(), "Erster", 4);
  GameInFolder second(folder.path(), "Zweiter", 7);
  EXPECT_EQ(writeAutosave(first.game).keptIn, "autosave.sps");
  EXPECT_EQ(writeAutosave(second.game).keptIn, "autosav2.sps");
  EXPECT_EQ(fileBytes(folder / "autosave.sps"), first.game.warAtLastSavePrompt);
  EXPECT_EQ(fileBytes(folder / "autosav2.sps"), second.game.warAtLastSavePrompt);

  GameInFolder loaded(folder.path(), "Zweiter", 9);
  loaded.game.loadedAutosave = "AUTOSAV2";
  EXPECT_EQ(writeAutosave(loaded.game).keptIn, "AUTOSAV2.sps");
  EXPECT_EQ(fileBytes(folder / "autosav2.sps"), loaded.game.warAtLastSavePrompt);
  EXPECT_EQ(fileBytes(folder / "autosave.sps"), first.game.warAtLastSavePrompt);
  EXPECT_EQ(first.files.list("sps"), (std::vector<std::string>{"autosav2.sps", "autosave.sps"}));
}

// Where the game's folder refuses the war, it goes to a new name there, then to the players'
// folder; the report names every refusal with its reason and where the war is now.
TEST(Autosave, ARefusedAutosaveGoesToTheFallback) {
  struct Case {
    const char* what;
    bool loadedFromAFolder;  // the war came from autosave, which is now a folder
    bool folderFull;
    bool fallbackFull;
    std::string keptIn;  // "players/" for the players' folder
    std::vector<std::string> report;
  };
  const std::vector<Case> cases = {
      {"its autosave became a folder", true, false, false, "autosav2.sps",
       {"Das File autosave.sps konnte nicht geschrieben werden : ist ein Verzeichnis",
        "Der Krieg ist aufbewahrt in autosav2.sps"}},
      {"the game's folder is full", false, true, false, "players/autosave.sps",
       {"Das File autosav2.sps konnte nicht geschrieben werden : Diskette voll - kein Platz mehr",
        "Der Krieg ist aufbewahrt in players/autosave.sps"}},
      {"both folders are full", false, true, true, "",
       {"Das File autosav2.sps konnte nicht geschrieben werden : Diskette voll - kein Platz mehr",
        "Das File players/autosave.sps konnte nicht geschrieben werden : Diskette voll - kein Platz mehr",
        "Der Spielstand ist NICHT gespeichert ."}},
  };
  for (const Case& c : cases) {
    TempFolder folder("refused");
    std::filesystem::create_directory(folder / "autosave.sps");
    std::filesystem::create_directory(folder / "players");
    GameInFolder war(folder.path(), "Rot", 5);
    if (c.loadedFromAFolder) war.game.loadedAutosave = "autosave";
    if (c.folderFull) war.files.failWritesAfter(0);
    DirectoryFiles players((folder / "players").string());
    if (c.fallbackFull) players.failWritesAfter(0);
    const KeptWar kept = writeAutosave(war.game, {[&] { return &players; }, "players"});
    EXPECT_EQ(kept.keptIn, c.keptIn) << c.what;
    std::vector<std::string> report;
    for (const std::string& line : keptWarReport(war.game, kept)) report.push_back(toUtf8(line));
    EXPECT_EQ(report, c.report) << c.what;
    if (!c.keptIn.empty()) {
      EXPECT_EQ(fileBytes(folder / c.keptIn), war.game.warAtLastSavePrompt) << c.what;
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder / "autosave.sps")) << c.what;

    // The board shows the same before the screen closes.
    showKeptWar(war.game, kept);
    EXPECT_EQ(war.bed.lineText(c.keptIn.empty() ? 24 : 23), report.back()) << c.what;
  }
}

// A long way to the players' folder goes on over the next line; nothing scrolls the board.
TEST(Autosave, ALongPathOnTheBoardGoesOnOverTheNextLine) {
  TestBed bed;
  KeptWar kept;
  kept.hadWar = true;
  kept.refusals.push_back({"autosave.sps", fileErrorReason(ENOENT)});
  kept.keptIn = "/home/" + std::string(60, 'x') + "/.local/share/tarvos-realm/autosave.sps";
  showKeptWar(bed.game, kept);
  const std::string where = "Der Krieg ist aufbewahrt in " + kept.keptIn;
  EXPECT_EQ(bed.lineText(20), "Das File autosave.sps konnte nicht geschrieben werden :");
  EXPECT_EQ(bed.lineText(21), "  Datei nicht gefunden");
  EXPECT_EQ(bed.lineText(22), where.substr(0, 79));
  EXPECT_EQ(bed.lineText(23), where.substr(79));
  EXPECT_EQ(bed.lineText(24), "");
}

// The English edition says it all in English, the reasons too.
TEST(Autosave, TheReportIsInTheEditionsLanguage) {
  std::string error;
  const auto english =
      MoCatalog::parse(fileBytes(std::filesystem::path(TARVOS_CATALOG_DIR) / "en/LC_MESSAGES/tarvos-realm.mo"), error);
  ASSERT_TRUE(english) << error;
  TestBed bed;
  bed.game.language = Language(*english);
  KeptWar kept;
  kept.hadWar = true;
  kept.refusals.push_back({"autosave.sps", fileErrorReason(ENOSPC)});
  kept.keptIn = "/home/rot/.local/share/tarvos-realm/autosave.sps";
  std::vector<std::string> report;
  for (const std::string& line : keptWarReport(bed.game, kept)) report.push_back(toUtf8(line));
  EXPECT_EQ(report, (std::vector<std::string>{"The file autosave.sps could not be written : Disk full - no room left",
                                              "The war is kept in /home/rot/.local/share/tarvos-realm/autosave.sps"}));
  kept.keptIn.clear();
  EXPECT_EQ(toUtf8(keptWarReport(bed.game, kept).back()), "The game has NOT been saved .");
}

// With the wars of several games kept, the load screen shows whose war each autosave holds;
// with one it looks as it always did.
TEST(Autosave, TheLoadScreenShowsTheKingsAndRoundOfEachAutosave) {
  for (const bool several : {false, true}) {
    TestBed bed("\r");
    GameState war = sampleState();
    war.redKingName = "Erster";
    war.roundNumber = 4;
    bed.files.put("autosave.sps", encodeSave(war));
    if (several) {
      war.redKingName = "Zweiter";
      war.roundNumber = 12;
      bed.files.put("autosav2.sps", encodeSave(war));
    }
    bed.files.put("runde3.sps", encodeSave(war));
    std::vector<std::string> shown;
    bed.frontend.onBlock([&] {
      for (int line = 1; line <= 25; ++line) shown.push_back(bed.lineText(line));
    });
    EXPECT_FALSE(loadSavedGame(bed.game));
    const auto listed = [&](const std::string& line) { return std::find(shown.begin(), shown.end(), line) != shown.end(); };
    const std::string blue = war.blueKingName;
    EXPECT_EQ(listed("AUTOSAVE : (rot)Erster  kontra  " + blue + "(blau) , Spielrunde  4"), several);
    EXPECT_EQ(listed("AUTOSAV2 : (rot)Zweiter  kontra  " + blue + "(blau) , Spielrunde  12"), several);
    EXPECT_EQ(shown[several ? 12 : 9], "Bitte File eingeben (ohne .Suffix) : ?");
  }
}

}  // namespace
}  // namespace tarvos::testing
