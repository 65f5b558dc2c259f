// The save prompt after the statistics: going on, saving (also when the file cannot be
// written), and giving up with the winner named by the players.
#include "persist/save_game.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "flow/round_loop.h"
#include "persist/sample_game.h"
#include "persist/save_file.h"
#include "platform/program_end.h"
#include "screen/board.h"
#include "support/files.h"
#include "support/temp_folder.h"
#include "support/test_bed.h"

namespace tarvos::testing {
namespace {

const char* const kPrompt = "Spielstand abspeichern ? (j/taste)  / %=aufgeben.";

struct SaveBed : TestBed {
  explicit SaveBed(std::string_view keys = {}) : TestBed(keys) {
    game.state = sampleState();
    paintBoard(game);
  }
  // Keeps the message area (lines 20 to 24) each time the game waits for a key.
  void watchKeys() {
    frontend.onBlock([this] {
      std::string area;
      for (int line = 20; line <= 24; ++line) area += lineText(line) + "\n";
      shots.push_back(area);
    });
  }
  std::vector<std::string> shots;
};

std::vector<Cell> boardCells(const TextScreen& screen) {
  std::vector<Cell> cells;
  for (int row = 0; row <= 18; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) cells.push_back(screen.cell(row, column));
  }
  return cells;
}

TEST(SavePrompt, ShowsTheQuestionAndGoesOnOnAnyOtherKey) {
  for (const char* key : {"x", "J", "\r", "\x1b[A", "n"}) {
    SaveBed bed;
    bed.type(key);
    bed.watchKeys();
    offerSave(bed.game);
    ASSERT_EQ(bed.shots.size(), 1u) << key;
    EXPECT_EQ(bed.shots[0], "\n  " + std::string(kPrompt) + "\n\n\n\n") << key;
    EXPECT_EQ(bed.lineText(21), "") << key;  // the message area is cleared again
    EXPECT_TRUE(bed.files.list("sps").empty()) << key;
  }
  SaveBed shown;  // no key: the game stops while the question is shown
  EXPECT_TRUE(runsOutOfKeys(shown, [&] { offerSave(shown.game); }));
  EXPECT_EQ(shown.textAt(21, 3, 49), kPrompt);
  EXPECT_EQ(shown.attributeAt(21, 3), makeAttribute(kDarkGrey));
}

TEST(SavePrompt, SavesTheLandscapeAsTheBoardShowsItAndPlaysOn) {
  SaveBed bed("jspiel1\r");
  Game& game = bed.game;
  // A city taken under the blue king, and a red capital moved: changes made on the board only.
  const Army& blueKing = game.state.army(kBlue, kKing);
  eraseArmy(game, kBlue, kKing);
  setField(game, blueKing.row, blueKing.column, glyph::kBlock, terrain::kBlueCity);
  drawArmy(game, kBlue, kKing);
  setField(game, 5, 10, glyph::kBlock, terrain::kRedCity);
  setField(game, 6, 12, glyph::kBlock, terrain::kRedCapital);
  const auto board = boardCells(game.text());

  std::string notice;
  WatchedClock clock(bed.frontend);
  clock.onPause = [&](double seconds) { notice = bed.textAt(23, 1, 40) + " " + std::to_string(seconds); };
  Game watched(Platform{bed.screens, bed.frontend, clock, bed.frontend, bed.files}, bed.random);
  watched.state = game.state;
  offerSave(watched);

  EXPECT_EQ(notice, "- liest zusätzlich Landschaftsform ein - 1.000000");
  EXPECT_EQ(watched.state.terrainMap.at(blueKing.column, blueKing.row), terrain::kBlueCity);
  EXPECT_EQ(watched.state.terrainMap.at(10, 5), terrain::kRedCity);
  EXPECT_EQ(watched.state.terrainMap.at(12, 6), terrain::kRedCapital);
  EXPECT_EQ(watched.state.terrainMap.at(4, 3), terrain::kOpenLand);  // under the red king
  EXPECT_TRUE(boardCells(bed.screens.text) == board) << "the board looks the same afterwards";
  for (int line = 20; line <= 24; ++line) EXPECT_EQ(bed.lineText(line), "") << line;

  const auto saved = bed.files.get("spiel1.sps");
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(*saved, encodeSave(watched.state));
  EXPECT_EQ(bed.frontend.keysLeft(), 0u);
}

// Names that cannot be a save file of this folder are asked again without a word.
TEST(SavePrompt, ARefusedNameIsAskedAgainWithALineSayingWhy) {
  const std::pair<const char*, const char*> cases[] = {
      {"neunzeich", "Der Name ist zu lang : höchstens 8 Zeichen !"},
      {"", "Bitte einen Namen eingeben !"},
      {"../spiel", "Der Name darf keinen Pfad enthalten ( / oder \\ ) !"},
      {"a/b", "Der Name darf keinen Pfad enthalten ( / oder \\ ) !"},
      {"a\\b", "Der Name darf keinen Pfad enthalten ( / oder \\ ) !"},
      {".spiel", "Der Name darf nicht mit einem Punkt beginnen !"},
  };
  for (const auto& [name, reason] : cases) {
    SaveBed bed;
    bed.type(std::string("j") + name + "\racht1234\r");
    bed.watchKeys();
    offerSave(bed.game);
    EXPECT_EQ(bed.files.list("sps"), std::vector<std::string>{"acht1234.sps"}) << name;
    // The question is asked again on a cleared message area, with the reason below it.
    const std::string again = bed.shots[1 + std::string(name).size() + 1];
    EXPECT_EQ(again, "\nFilename bitte (ohne .Suffix) : ?\n\n" + std::string(reason) + "\n\n") << name;
  }
}

// The notice of the saving takes the refusal's line; none of the longer refusal may be left
// beside it.
TEST(SavePrompt, TheRefusalIsGoneWhenTheSavingNoticeTakesItsLine) {
  for (const char* refusedName : {"neunzeich", "", "a/b"}) {
    SaveBed bed(std::string("j") + refusedName + "\rspiel\r");
    std::string notice;
    WatchedClock clock(bed.frontend);
    clock.onPause = [&](double) { notice = bed.lineText(23); };
    Game watched(Platform{bed.screens, bed.frontend, clock, bed.frontend, bed.files}, bed.random);
    watched.state = bed.game.state;
    offerSave(watched);
    EXPECT_EQ(notice, "- liest zusätzlich Landschaftsform ein -") << refusedName;
    EXPECT_TRUE(bed.files.get("spiel.sps")) << refusedName;
  }
}

// Esc at the name leads back to the save prompt, where the round can still be given up or
// played on, unsaved.
TEST(SavePrompt, EscAtTheNameGoesBackToTheSavePrompt) {
  SaveBed playOn("jspi\x1bx");
  playOn.watchKeys();
  const GameState before = playOn.game.state;
  EXPECT_EQ(offerSave(playOn.game), std::nullopt);
  EXPECT_TRUE(playOn.files.list("sps").empty());
  EXPECT_EQ(playOn.lineText(21), "");
  EXPECT_EQ(encodeSave(playOn.game.state), encodeSave(before));
  // j, s, p, i, Esc: the prompt stands again before the x.
  ASSERT_GE(playOn.shots.size(), 6u);
  EXPECT_EQ(playOn.shots[5], "\n  Spielstand abspeichern ? (j/taste)  / %=aufgeben.\n\n\n\n");

  SaveBed giveUp("jspi\x1b%j1\r");
  const auto victory = offerSave(giveUp.game);
  ASSERT_TRUE(victory);
  EXPECT_EQ(victory->winner, kRed);
}

TEST(SavePrompt, TrailingBlanksAreNoPartOfTheName) {
  const std::pair<const char*, const char*> cases[] = {
      {"spiel ", "spiel.sps"}, {"spiel123  ", "spiel123.sps"}, {"\"spiel \"", "spiel.sps"}};
  for (const auto& [typed, file] : cases) {
    SaveBed bed(std::string("j") + typed + "\r");
    offerSave(bed.game);
    EXPECT_EQ(bed.files.list("sps"), std::vector<std::string>{file}) << typed;
  }
}

TEST(SavePrompt, FileThatCannotBeWrittenIsReportedAndTheGameGoesOnAtThePrompt) {
  SaveBed bed("jspiel\r x");
  bed.files.put("spiel.sps", "the earlier game");
  bed.files.failWrites("Diskette voll - kein Platz mehr"_cp);
  bed.watchKeys();
  const GameState before = bed.game.state;
  offerSave(bed.game);  // returns: the game is not lost

  // keys: j, s p i e l, Enter, the key after the message, x at the prompt again
  ASSERT_EQ(bed.shots.size(), 9u);
  EXPECT_EQ(bed.shots[7],
            "\nDas File spiel.sps konnte nicht geschrieben werden :\n"
            "  Diskette voll - kein Platz mehr\n"
            "Der Spielstand ist NICHT gespeichert .\n" +
            std::string(68, ' ') + "- taste -\n");
  EXPECT_EQ(bed.shots[8], "\n  " + std::string(kPrompt) + "\n\n\n\n");
  EXPECT_EQ(bed.files.get("spiel.sps"), "the earlier game");
  EXPECT_EQ(bed.game.state.roundNumber, before.roundNumber);
  EXPECT_TRUE(bed.game.state.army(kRed, 1) == before.army(kRed, 1));
}

// A save on a real disk that breaks off anywhere leaves the earlier save as it was.
TEST(SavePrompt, InterruptedSaveLeavesTheEarlierFileUnchanged) {
  const TempFolder folder("save");
  Screens screens;
  HeadlessFrontend frontend(screens, {});
  DirectoryFiles files(folder.string());
  ScriptedRandom random;
  Game game(Platform{screens, frontend, frontend, frontend, files}, random);
  game.state = sampleState();
  paintBoard(game);
  auto fileContent = [&] { return fileBytes(folder / "krieg.sps"); };

  frontend.appendScript(parseKeyScript("jkrieg\r"));
  offerSave(game);
  const std::string earlier = fileContent();
  ASSERT_EQ(earlier, encodeSave(game.state));

  game.state.roundNumber = 13;
  game.state.army(kRed, 4).count = 1;
  const size_t size = encodeSave(game.state).size();
  for (const size_t bytes : {size_t{0}, size_t{1}, size_t{4096}, size / 2, size - 1}) {
    files.failWritesAfter(bytes);
    frontend.appendScript(parseKeyScript("jKRIEG\r x"));
    offerSave(game);
    EXPECT_EQ(frontend.keysLeft(), 0u) << bytes;
    EXPECT_EQ(fileContent(), earlier) << bytes;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"krieg.sps"}) << bytes << ": nothing half-written is left";
    EXPECT_EQ(screens.text.characterAt(20, 2), ' ') << bytes << ": the prompt is gone again";
  }
  files.failWritesAfter(std::nullopt);
  frontend.appendScript(parseKeyScript("jkrieg\r"));
  offerSave(game);
  EXPECT_EQ(fileContent(), encodeSave(game.state));
}

// The winner line on the graphics screen: its text from column 3 and the colour of each cell.
std::string winnerLine(const GraphicsScreen& screen, std::vector<int>& colours) {
  std::string text;
  for (int column = 2; column < 50 && screen.textCell(0, column).used; ++column) {
    text += static_cast<char>(screen.textCell(0, column).character);
    colours.push_back(screen.textCell(0, column).colour);
  }
  return text;
}

TEST(GivingUp, NoTakesBackTheQuestionAndOtherKeysAreIgnored) {
  SaveBed bed("%xJN\rn");
  bed.watchKeys();
  EXPECT_FALSE(offerSave(bed.game).has_value());
  EXPECT_EQ(bed.shots[1], "\nSind Sie WIRKLICH SICHER !!?!? (j/n)\n\n\n\n");
  EXPECT_EQ(bed.shots.size(), 6u) << "x, J, N and Enter are ignored";
  EXPECT_EQ(bed.lineText(21), "");
  EXPECT_EQ(bed.frontend.keysLeft(), 0u);
}

TEST(GivingUp, InTheFirstRoundTheProgramEndsAtOnce) {
  SaveBed bed("%j2\r");
  bed.game.state.roundNumber = 1;
  const std::optional<Victory> victory = offerSave(bed.game);
  ASSERT_TRUE(victory.has_value());
  EXPECT_EQ(victory->winner, kBlue);
  EXPECT_FALSE(victory->capitalStormed);
  try {
    endWar(bed.game, *victory);
    FAIL() << "the program goes on";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, exit_status::kNormal);
  }
  EXPECT_EQ(bed.screens.mode(), ScreenMode::Text) << "no victory screen";
  EXPECT_EQ(bed.textAt(10, 30, 26), "oohhh ... welche Schande !");
  EXPECT_EQ(bed.attributeAt(10, 30), makeAttribute(kDarkGrey));
  EXPECT_EQ(bed.textAt(15, 30, 26), "Wer ist dann der SIEGER ?!");
  EXPECT_EQ(bed.textAt(17, 30, 22), "  ROT = 1  /  BLAU = 2");
  EXPECT_EQ(bed.attributeAt(17, 32), makeAttribute(kYellow));
  EXPECT_EQ(bed.textAt(19, 40, 3), "? 2");
}

// The answer is rounded halves to even; anything but 1 or 2 asks again from a clear screen.
TEST(GivingUp, LaterTheAnalysisIsShownForTheSideTheAnswerNames) {
  struct Case {
    const char* answers;
    int winner;
  };
  const Case cases[] = {{"1\r", kRed}, {"2\r", kBlue}, {"1.5\r", kBlue}, {"2.5\r", kBlue},
                        {"0.4\r1\r", kRed}, {"3\r-1\rzwei\r\r2\r", kBlue}, {"0.5\r1.49\r", kRed}};
  for (const Case& test : cases) {
    SaveBed bed(std::string("%j") + test.answers + " ");
    const std::optional<Victory> victory = offerSave(bed.game);
    ASSERT_TRUE(victory.has_value()) << test.answers;
    EXPECT_EQ(victory->winner, test.winner) << test.answers;
    try {
      endWar(bed.game, *victory);
      FAIL() << test.answers;
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.status, exit_status::kNormal) << test.answers;
    }
    EXPECT_EQ(bed.frontend.keysLeft(), 0u) << test.answers;
    std::vector<int> colours;
    const std::string line = winnerLine(bed.screens.graphics, colours);
    if (test.winner == kRed) {
      EXPECT_EQ(line, "Es hat GEWONNEN : King Rot I  (rot)") << test.answers;
      EXPECT_EQ(colours.front(), 12);
      EXPECT_EQ(colours.back(), 4);
    } else {
      EXPECT_EQ(line, "Es hat GEWONNEN : King Blau I  (blau)") << test.answers;
      EXPECT_EQ(colours.front(), 9);
      EXPECT_EQ(colours.back(), 1);
    }
    // The motivation curves of the saved history: 6.0 for red and 6.5 for blue in round 5.
    EXPECT_EQ(bed.screens.graphics.pixel(5 + 5 * 5, 70), 12) << test.answers;
    EXPECT_EQ(bed.screens.graphics.pixel(305 + 5 * 5, 65), 9) << test.answers;
  }
}

}  // namespace
}  // namespace tarvos::testing
