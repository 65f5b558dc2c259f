// Starting a game: the world listing and prompts, the name and blink delay as typed, a fresh
// state, the story, the game screen built in two key presses; and a world that cannot be
// read, which sends the players back to the menu.
#include "flow/game_start.h"

#include <gtest/gtest.h>

#include "flow/program.h"
#include "platform/program_end.h"
#include "state/world_file.h"
#include "support/shipped_worlds.h"
#include "support/test_bed.h"

namespace tarvos::testing {
namespace {

constexpr const char* kNames = "Blau\rRot\r";

struct StartBed : TestBed {
  explicit StartBed(std::string_view keys = {}) : TestBed(keys) {
    for (const ShippedWorld& world : shippedWorlds()) files.put(world.fileName, encodeWorld(world.state));
  }
  // Runs the game start; true when it came back (to the menu), false when the keys ran out.
  bool start() {
    try {
      startGame(game);
      return true;
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.status, exit_status::kKeysRanOut);
      return false;
    }
  }
  const Army& army(int side, int number) const { return game.state.army(side, number); }
  Cell field(const Army& army) const { return screens.text.cell(army.row, army.column); }
};

GameState shipped(const std::string& fileName) {
  for (const ShippedWorld& world : shippedWorlds()) {
    if (world.fileName == fileName) return world.state;
  }
  return {};
}

TEST(GameStart, ListsTheWorldsAndAsksForNameAndBlinkDelay) {
  StartBed bed("first\r");
  EXPECT_FALSE(bed.start());
  EXPECT_EQ(bed.textAt(2, 1, 18), "│ Tarvos - Realm │");
  EXPECT_EQ(bed.lineText(4), "");
  EXPECT_EQ(bed.textAt(5, 1, 24), "Wählen Sie Ihr Spiel :  ");
  EXPECT_EQ(bed.attributeAt(5, 1), makeAttribute(kWhite));
  EXPECT_EQ(bed.lineText(7), "Files -");
  EXPECT_EQ(bed.attributeAt(7, 1), makeAttribute(kLightGrey));
  EXPECT_EQ(bed.lineText(8), "DUELL   .TVR      FIRST   .TVR");
  EXPECT_EQ(bed.lineText(9), " 1000000 Bytes free");
  EXPECT_EQ(bed.lineText(10), "");
  EXPECT_EQ(bed.lineText(11), "");
  EXPECT_EQ(bed.lineText(12), "Bitte geben Sie nun den Namen des Files ein ,");
  EXPECT_EQ(bed.attributeAt(12, 1), makeAttribute(kYellow));
  EXPECT_EQ(bed.lineText(13), "(ohne das Suffix .tvr)  : ? first");
  EXPECT_EQ(bed.lineText(14), "");
  EXPECT_EQ(bed.lineText(15), "Eingabe der Verzögerung für die Blinksequenz vor dem Bewegen");
  EXPECT_EQ(bed.attributeAt(15, 1), makeAttribute(kYellow));
  EXPECT_EQ(bed.textAt(16, 1, 35), "der Truppen ,[sec.] (0.3:normal) ? ");
}

TEST(GameStart, ListingSaysSoWhenThereIsNoWorld) {
  TestBed bed;
  EXPECT_TRUE(runsOutOfKeys(bed, [&] { startGame(bed.game); }));
  EXPECT_EQ(bed.lineText(8), "Keine passenden Dateien gefunden .");
  EXPECT_EQ(bed.lineText(13), "(ohne das Suffix .tvr)  : ?");
}

TEST(GameStart, LongerNamesKeepTheirLastEightCharacters) {
  struct Case {
    const char* typed;
    const char* name;
  };
  const Case cases[] = {{"1234567890", "34567890"}, {"abcdefgh", "abcdefgh"}, {"ab", "ab"}, {"", ""}, {"  first, x", "first"},
                      {"first  ", "first"}, {"abcdefgh ", "abcdefgh"}};  // trailing blanks are dropped first
  for (const Case& c : cases) {
    StartBed bed(std::string(c.typed) + "\r0.3\r");
    EXPECT_FALSE(bed.start());  // waits for the names
    EXPECT_EQ(bed.game.state.worldFileName, c.name) << c.typed;
  }
}

TEST(GameStart, BlinkDelayAboveOneSecondBecomesOne) {
  struct Case {
    const char* typed;
    float delay;
  };
  const Case cases[] = {{"1.5", 1.0f}, {"1", 1.0f}, {"0.3", 0.3f}, {"0", 0.0f}, {"-2", -2.0f}, {"schnell", 0.0f},
                        {"-1e40", 0.0f}, {"-1e999", 0.0f}};  // beyond a real: no pause, as any negative
  for (const Case& c : cases) {
    StartBed bed(std::string("first\r") + c.typed + "\r");
    EXPECT_FALSE(bed.start());
    EXPECT_EQ(bed.game.state.blinkDelay, c.delay) << c.typed;
    EXPECT_EQ(bed.screens.mode(), ScreenMode::Graphics) << c.typed;  // the names screen is next
  }
}

// A delay the players chose in the options is what an empty answer gives; anything typed
// is taken as typed, and without such a choice an empty answer is none, as it always was.
TEST(GameStart, AnEmptyDelayTakesThePlayersChoiceWhereThereIsOne) {
  struct Case {
    const char* typed;
    std::optional<double> chosen;
    float delay;
  };
  const Case cases[] = {{"", 0.5, 0.5f}, {"  ", 0.5, 0.5f}, {"0", 0.5, 0.0f}, {"0.1", 0.5, 0.1f}, {"", std::nullopt, 0.0f}};
  for (const Case& c : cases) {
    StartBed bed(std::string("first\r") + c.typed + "\r");
    bed.game.options.blinkDelay = c.chosen;
    EXPECT_FALSE(bed.start());
    EXPECT_EQ(bed.game.state.blinkDelay, c.delay) << "'" << c.typed << "'";
  }
}

TEST(GameStart, WorldIsReadAfterTheNamesIntoAFreshState) {
  StartBed bed(std::string("FIRST\r0.3\r") + kNames);
  GameState& state = bed.game.state;
  state.roundNumber = 12;
  state.yearPhase = 3;
  for (int side = kRed; side <= kBlue; ++side) {
    state.counters(side) = SideCounters{1, 2, 3, 4, 5, 6};
    state.history(side, 1).men = 99;
  }
  EXPECT_FALSE(bed.start());  // waits on the story

  const GameState world = shipped("first.tvr");
  EXPECT_EQ(state.roundNumber, 0);
  EXPECT_EQ(state.worldFileName, "FIRST");
  EXPECT_EQ(state.blueKingName, "Blau");
  EXPECT_EQ(state.redKingName, "Rot");
  EXPECT_EQ(state.terrainMap, world.terrainMap);
  EXPECT_EQ(state.army(kBlue, 16), world.army(kBlue, 16));
  EXPECT_EQ(state.story, world.story);
  int men = 0;
  for (int number = 1; number <= kArmiesPerSide; ++number) men += world.army(kRed, number).count;
  for (int side = kRed; side <= kBlue; ++side) {
    EXPECT_EQ(state.counters(side), (SideCounters{static_cast<int16_t>(men), 0, 0, 0, 0, 0}));
    EXPECT_EQ(state.history(side, 1), RoundRecord{});
  }
}

TEST(GameStart, InitialMenCountOnlyLivingArmies) {
  StartBed bed(std::string("duell\r0.3\r") + kNames);
  EXPECT_FALSE(bed.start());
  int men = 0;
  for (int number = 1; number <= kArmiesPerSide; ++number) men += shipped("duell.tvr").army(kBlue, number).count;
  EXPECT_EQ(bed.game.state.counters(kBlue).initialMen, men);
  EXPECT_LT(men, 600);
}

TEST(GameStart, StoryStartsAtLineFiveUnderItsHeading) {
  StartBed bed(std::string("first\r0.3\r") + kNames);
  EXPECT_FALSE(bed.start());
  EXPECT_EQ(bed.screens.mode(), ScreenMode::Text);
  EXPECT_EQ(bed.lineText(1), "The Story :");
  EXPECT_EQ(bed.attributeAt(1, 1), makeAttribute(kLightGrey));
  for (int line : {2, 3, 4, 23}) EXPECT_EQ(bed.lineText(line), "") << line;
  const GameState world = shipped("first.tvr");
  for (int line = 1; line <= kStoryLines; ++line) EXPECT_EQ(bed.lineText(line + 4), toUtf8(world.story[line])) << line;
  EXPECT_EQ(bed.attributeAt(5, 1), makeAttribute(kBrown));
  EXPECT_EQ(bed.textAt(24, 69, 9), "- taste -");
}

// A shipped world's story is one of the game's texts, read in the players' edition; a story
// the players changed in any line is theirs, and stays as they wrote it.
TEST(GameStart, OnlyTheShippedWorldsStoriesAreTranslated) {
  class StoryCatalog : public Translations {
   public:
    std::optional<std::string> find(std::string_view german) const override {
      if (german == "Vor langer Zeit lebten die Reiche Rotfels und Blaustein in Frieden.") return "Long ago";
      return std::nullopt;
    }
  } catalog;
  GameState changed = shipped("first.tvr");
  changed.story[kStoryLines] = "Die Geschichte geht anders aus.";
  const struct {
    const char* what;
    GameState world;
    std::string firstLine;
  } cases[] = {
      {"shipped", shipped("first.tvr"), "Long ago"},
      {"changed by the players", changed, "Vor langer Zeit lebten die Reiche Rotfels und Blaustein in Frieden."},
  };
  for (const auto& c : cases) {
    StartBed bed(std::string("mine\r0.3\r") + kNames);
    bed.files.put("mine.tvr", encodeWorld(c.world));
    bed.game.language = Language(catalog);
    EXPECT_FALSE(bed.start());
    EXPECT_EQ(bed.lineText(5), c.firstLine) << c.what;
    // Lines the catalog lacks are shown as the file has them, in every case.
    EXPECT_EQ(bed.lineText(6), toUtf8(c.world.story[2])) << c.what;
  }
}

TEST(GameStart, FirstKeyShowsTheLandscapeTheSecondTheArmies) {
  StartBed bed(std::string("first\r0.3\r") + kNames + " ");
  EXPECT_FALSE(bed.start());  // waits on the bare landscape
  const Army& redKing = bed.army(kRed, kKing);
  const Army& blueArchers = bed.army(kBlue, 4);
  EXPECT_EQ(bed.textAt(3, 2, 3), "┌──");
  EXPECT_EQ(bed.attributeAt(3, 2), makeAttribute(kDarkGrey));
  EXPECT_EQ(bed.field(redKing), (Cell{glyph::kBlock, terrain::kRedCapital}));
  EXPECT_EQ(bed.field(blueArchers), (Cell{' ', terrain::kOpenLand}));
  EXPECT_EQ(bed.screens.text.cell(3, 4), (Cell{glyph::kBlock, terrain::kForest}));
  EXPECT_EQ(bed.lineText(1), "");
  EXPECT_EQ(bed.textAt(24, 69, 9), "- taste -");

  StartBed second(std::string("first\r0.3\r") + kNames + "  ");
  EXPECT_FALSE(second.start());  // waits in the first round
  EXPECT_EQ(second.field(second.army(kRed, kKing)), (Cell{glyph::kKing, makeAttribute(kLightRed)}));
  EXPECT_EQ(second.field(second.army(kBlue, 4)), (Cell{'a', makeAttribute(kLightBlue)}));
  EXPECT_EQ(second.army(kRed, kKing).terrainUnder, terrain::kRedCapital);
  EXPECT_EQ(second.game.state.roundNumber, 1);
  EXPECT_EQ(second.game.state.yearPhase, 1);
}

// A new game clears the game screen in dark grey; a confirmed saved game goes on from the
// clearing in the light grey its question left. Line 2 shows the clearing colour.
TEST(GameStart, GameScreenIsClearedInTheColoursSetBeforeIt) {
  StartBed fresh(std::string("first\r0.3\r") + kNames + " ");
  EXPECT_FALSE(fresh.start());
  EXPECT_EQ(fresh.attributeAt(2, 1), makeAttribute(kDarkGrey));
  EXPECT_EQ(fresh.attributeAt(25, 80), makeAttribute(kDarkGrey));

  StartBed loaded;
  loaded.game.text().setColour(kLightGrey, kBlack);
  EXPECT_TRUE(runsOutOfKeys(loaded, [&] { playOnGameScreen(loaded.game); }));  // waits on the bare landscape
  EXPECT_EQ(loaded.attributeAt(2, 1), makeAttribute(kLightGrey));
  EXPECT_EQ(loaded.attributeAt(25, 80), makeAttribute(kLightGrey));
  EXPECT_EQ(loaded.attributeAt(3, 2), makeAttribute(kDarkGrey));  // the frame is dark grey all the same
}

TEST(GameStart, ArmiesWithoutMenStayOffTheBoard) {
  StartBed bed(std::string("duell\r0.3\r") + kNames + "  ");
  EXPECT_FALSE(bed.start());
  const Army& absent = bed.army(kRed, 5);
  ASSERT_FALSE(absent.alive());
  EXPECT_EQ(bed.field(absent), (Cell{' ', terrain::kOpenLand}));
}

// A world that cannot be used: the players see the file's name and the reason, press a
// key and are back at the menu. Nothing of the file is taken into the game.
struct BadWorld {
  const char* typed;
  const char* shownName;
  const char* reason;
};

void putBadWorlds(MemoryFiles& files) {
  const std::string whole = encodeWorld(shipped("first.tvr"));
  files.put("kurz.tvr", whole.substr(0, 2000));
  // The first item, the red king's motivation, is too large for a real.
  files.put("riesig.tvr", "1e300" + whole.substr(1));
  // A terrain code that is no colour.
  std::string odd = whole;
  odd.replace(odd.size() - 3, 1, "300");
  files.put("farbe.tvr", odd);
  files.put(".verstec.tvr", whole);  // a hidden file is no world
}

const BadWorld kBadWorlds[] = {
    {"fehlt", "FEHLT.TVR", "Datei nicht gefunden ."},
    {"kurz", "KURZ.TVR", "die Datei endet zu früh ."},
    {"riesig", "RIESIG.TVR", "Eintrag 1: Zahl zu groß ."},
    {"farbe", "FARBE.TVR", "Eintrag 1726: der Wert 300 liegt nicht zwischen 0 und 255 ."},
    {"../first", "../FIRST.TVR", "Datei nicht gefunden ."},
    {".verstec", ".VERSTEC.TVR", "Datei nicht gefunden ."},
};

TEST(GameStart, WorldThatCannotBeReadIsNamedWithTheReason) {
  for (const BadWorld& bad : kBadWorlds) {
    StartBed bed(std::string(bad.typed) + "\r0.3\r" + kNames);
    putBadWorlds(bed.files);
    EXPECT_FALSE(bed.start()) << bad.typed;
    EXPECT_EQ(bed.screens.mode(), ScreenMode::Text);
    EXPECT_EQ(bed.lineText(5), std::string("Die Welt ") + bad.shownName + " kann nicht gelesen werden :") << bad.typed;
    EXPECT_EQ(bed.lineText(6), std::string("  ") + bad.reason) << bad.typed;
    EXPECT_EQ(bed.textAt(24, 69, 9), "- taste -");
    for (int side = kRed; side <= kBlue; ++side) {
      for (int number = 1; number <= kArmiesPerSide; ++number) EXPECT_EQ(bed.army(side, number), Army{});
    }
    EXPECT_EQ(bed.game.state.terrainMap, TerrainMap{});
  }
}

TEST(GameStart, AfterTheReasonAKeyLeadsBackToTheMenuOnAClearedScreen) {
  for (const BadWorld& bad : kBadWorlds) {
    StartBed bed(std::string("3\r") + bad.typed + "\r0.3\r" + kNames + " ");
    putBadWorlds(bed.files);
    EXPECT_TRUE(runsOutOfKeys(bed, [&] { runMainMenu(bed.game); }));  // the menu waits for the next choice
    EXPECT_EQ(bed.textAt(2, 1, 18), "│ Tarvos - Realm │") << bad.typed;
    EXPECT_EQ(bed.lineText(5), "") << bad.typed;
    EXPECT_EQ(bed.textAt(12, 20, 16), " 3 = Spielbeginn");
    EXPECT_EQ(bed.lineText(15), "                    ?");
  }
}

}  // namespace
}  // namespace tarvos::testing
