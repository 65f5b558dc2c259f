// The English edition played through: the instructions, the errors of the game start, a
// whole war, saving, giving up, loading and the editor, each run once in German and once in
// English with the same keys. Every English screen must show no word that is not English or
// the players' own, no blanks of a shorter text left before a period or the input's "?", and
// the German screen's colours cell for cell, so that every text stands in its German
// original's place.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "editor/editor_keys.h"
#include "flow/program.h"
#include "language/mo_catalog.h"
#include "platform/program_end.h"
#include "presentation/instruction_pages.h"
#include "support/files.h"
#include "support/small_war.h"

namespace tarvos::testing {
namespace {

const MoCatalog& englishCatalog() {
  static const MoCatalog catalog = [] {
    std::string error;
    auto parsed = MoCatalog::parse(fileBytes(std::filesystem::path(TARVOS_CATALOG_DIR) / "en/LC_MESSAGES/tarvos-realm.mo"), error);
    if (!parsed) throw std::runtime_error("the English catalog: " + error);
    return std::move(*parsed);
  }();
  return catalog;
}

// One screen as the players saw it at a wait: characters and colours, line by line.
struct Shot {
  bool graphics = false;
  std::array<std::string, kScreenLines> characters;
  std::array<std::string, kScreenLines> colours;
  bool boardShown = false;
};

Shot takeShot(const Screens& screens) {
  Shot shot;
  shot.graphics = screens.mode() == ScreenMode::Graphics;
  for (int row = 0; row < kScreenLines; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      if (shot.graphics) {
        const auto cell = screens.graphics.textCell(row, column);
        shot.characters[row] += static_cast<char>(cell.used ? cell.character : ' ');
        shot.colours[row] += static_cast<char>(cell.used ? cell.colour : 0);
      } else {
        shot.characters[row] += static_cast<char>(screens.text.characterAt(row, column));
        shot.colours[row] += static_cast<char>(screens.text.attributeAt(row, column));
      }
    }
  }
  shot.boardShown = !shot.graphics && static_cast<uint8_t>(shot.characters[2][1]) == 0xDA &&
                    static_cast<uint8_t>(shot.characters[18][1]) == 0xC0;
  return shot;
}

// A war in an English-speaking world: its story and names are the players' own.
std::string warWorld() {
  GameState world;
  decodeWorld(smallWarWorld(), world);
  for (int line = 1; line <= kStoryLines; ++line) world.story[line] = "Once upon a time , line " + std::to_string(line);
  return encodeWorld(world);
}

// What happens in one run: the keys typed ahead, the files there are, and what the players
// do when the keys are used up (the auto player gives the orders and a plain key elsewhere).
struct Scenario {
  std::string name;
  std::string keys;
  std::function<void(MemoryFiles&)> files;
  std::function<void(TestBed&, AutoPlayer&)> onWait;
  AutoPlayer::Plan plan = smallWarPlan;
  // Words of the players' own on these screens besides the usual ones (a world's story).
  std::set<std::string> ownWords = {};
};

struct Run {
  std::vector<Shot> shots;
  int status = -1;
};

Run play(const Scenario& scenario, const Language& language) {
  TestBed bed(scenario.keys);
  bed.game.language = language;
  bed.files.put("war.tvr", warWorld());
  if (scenario.files) scenario.files(bed.files);
  AutoPlayer players(bed, scenario.plan);
  players.roundLimit = 60;
  Run run;
  players.onWait = [&] {
    run.shots.push_back(takeShot(bed.screens));
    if (run.shots.size() > 20000) throw std::runtime_error("the run does not end");
    if (scenario.onWait) scenario.onWait(bed, players);
  };
  bed.frontend.onPause([&] { run.shots.push_back(takeShot(bed.screens)); });
  try {
    runProgram(bed.game);
  } catch (const ProgramEnd& end) {
    run.status = end.status;
  }
  run.shots.push_back(takeShot(bed.screens));
  return run;
}

bool isLetter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0x80 && c <= 0xA5) || c == 0xE1; }

// The words of a screen of two letters or more, with the line they stand on; a word ends
// where its colour does (a troop's name on cyan, its glyphs on magenta beside it). The
// board's fields are left out, since the army glyphs include small letters.
std::vector<std::pair<std::string, std::string>> wordsOf(const Shot& shot) {
  std::vector<std::pair<std::string, std::string>> words;
  for (int row = 0; row < kScreenLines; ++row) {
    std::string line = shot.characters[row];
    const std::string& colours = shot.colours[row];
    if (shot.boardShown && row >= 3 && row <= 17) line.replace(2, 75, 75, ' ');
    std::string word;
    for (size_t i = 0; i <= line.size(); ++i) {
      const bool letter = i < line.size() && isLetter(static_cast<uint8_t>(line[i]));
      const bool colourGoesOn = colours.size() != line.size() || word.empty() || colours[i] == colours[i - 1];
      if (letter && colourGoesOn) {
        word += line[i];
        continue;
      }
      if (word.size() >= 2) words.emplace_back(toUtf8(word), toUtf8(line));
      word.clear();
      if (letter) word += line[i];
    }
  }
  return words;
}

std::set<std::string> wordsOfText(const std::string& utf8) {
  Shot shot;
  shot.characters[0] = fromUtf8(utf8);
  std::set<std::string> words;
  for (const auto& [word, line] : wordsOf(shot)) words.insert(word);
  return words;
}

// The words an English screen may show: those of the English texts and the few the game
// shows in every edition.
const std::set<std::string>& englishWords() {
  static const std::set<std::string> words = [] {
    std::set<std::string> all;
    for (const auto& [german, english] : englishCatalog().texts()) {
      for (const std::string& word : wordsOfText(english)) all.insert(word);
    }
    for (const char* word : {"TVR", "SPS", "tvr", "sps", "Tarvos", "Realm", "User", "Genesis", "Routine", "Files", "The",
                             "Story", "Bytes", "free", "Version", "Moonfield", "Labs", "reality", "is", "simulation",
                             "all", "Mot", "fghijkl", "NNW", "ready"}) {
      all.insert(word);
    }
    return all;
  }();
  return words;
}

// The players' own words in these runs (names, story lines, file names), also while they
// are being typed.
bool isPlayersOwn(const std::string& word, const std::set<std::string>& more) {
  auto lower = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  for (const char* own : {"once", "upon", "time", "line", "anna", "bert", "annabella", "war", "game", "broken",
                          "nothing", "world", "far", "away", "first", "strange"}) {
    if (std::string_view(own).starts_with(lower(word))) return true;
  }
  return more.contains(word);
}

// The words of the German texts that English never uses: none of them may be left.
const std::set<std::string>& germanOnlyWords() {
  static const std::set<std::string> words = [] {
    std::set<std::string> german;
    for (const auto& [original, english] : englishCatalog().texts()) {
      for (const std::string& word : wordsOfText(original)) {
        if (!englishWords().contains(word)) german.insert(word);
      }
    }
    return german;
  }();
  return words;
}

// Blanks that a shorter translation left in the middle of its line: two or more after a word
// and before a period or a question mark (the input's "?" too), where the German screen has
// no gap before the same mark (a form's column, as after the kings' colours, is no padding).
std::vector<std::string> gapsBeforePunctuation(const std::string& english, const std::string& german) {
  auto blanksBefore = [](const std::string& line, size_t mark) {
    size_t blanks = mark;
    while (blanks > 0 && line[blanks - 1] == ' ') --blanks;
    return blanks == 0 ? 0 : mark - blanks;
  };
  std::vector<std::string> gaps;
  for (size_t mark = english.find_first_of(".?"); mark != std::string::npos; mark = english.find_first_of(".?", mark + 1)) {
    if (blanksBefore(english, mark) < 2) continue;
    if (german[mark] == english[mark] && blanksBefore(german, mark) >= 2) continue;
    gaps.push_back(toUtf8(english.substr(0, mark + 1)));
  }
  return gaps;
}

// The English colours of a line, where a word that ends one cell beyond its German place
// takes the German colour of that cell. The cell must be a blank on the German screen, the
// word's letter before it must stand in the German place (in the word's colour), and the
// word must end there: the line ends, a blank follows, or another colour does.
std::string withWordEndsTaken(const Shot& en, const Shot& de, int row) {
  const std::string& chars = en.characters[row];
  std::string colours = en.colours[row];
  for (size_t cell = 1; cell < colours.size(); ++cell) {
    if (colours[cell] == de.colours[row][cell] || de.characters[row][cell] != ' ') continue;
    const bool letterOfTheWord = isLetter(static_cast<uint8_t>(chars[cell])) &&
                                 isLetter(static_cast<uint8_t>(chars[cell - 1])) && colours[cell - 1] == colours[cell] &&
                                 colours[cell - 1] == de.colours[row][cell - 1];
    const bool wordEnds = cell + 1 == chars.size() || chars[cell + 1] == ' ' || colours[cell + 1] != colours[cell];
    if (letterOfTheWord && wordEnds) colours[cell] = de.colours[row][cell];
  }
  return colours;
}

void expectEnglishEdition(const Scenario& scenario) {
  SCOPED_TRACE(scenario.name);
  const Run german = play(scenario, Language());
  const Language english(englishCatalog());
  const Run translated = play(scenario, english);
  EXPECT_EQ(translated.status, german.status);
  ASSERT_EQ(translated.shots.size(), german.shots.size()) << "the English run took another way";
  EXPECT_GT(translated.shots.size(), 5u);

  std::map<std::string, std::string> strangeWords;  // word -> a line it stood on
  std::set<std::string> gaps;
  int differentScreens = 0;
  for (size_t i = 0; i < translated.shots.size(); ++i) {
    const Shot& en = translated.shots[i];
    const Shot& de = german.shots[i];
    ASSERT_EQ(en.graphics, de.graphics) << "screen " << i;
    for (int row = 0; row < kScreenLines; ++row) {
      // The same colours in every cell: no text longer or shorter than its German place,
      // but for the blank after a text that an English word may end on.
      EXPECT_EQ(withWordEndsTaken(en, de, row), de.colours[row]) << "screen " << i << " line " << row + 1 << ":\n"
                                                                 << toUtf8(de.characters[row]) << "\n"
                                                                 << toUtf8(en.characters[row]);
      for (const std::string& gap : gapsBeforePunctuation(en.characters[row], de.characters[row])) gaps.insert(gap);
    }
    if (en.characters != de.characters) ++differentScreens;
    for (const auto& [word, line] : wordsOf(en)) {
      if (isPlayersOwn(word, scenario.ownWords)) continue;
      if (!englishWords().contains(word) || germanOnlyWords().contains(word)) strangeWords.emplace(word, line);
    }
  }
  EXPECT_GT(differentScreens, 0);

  for (const auto& [word, line] : strangeWords) ADD_FAILURE() << "\"" << word << "\" on the English screen: " << line;
  for (const std::string& gap : gaps) ADD_FAILURE() << "blanks padded in before the end: " << gap;
}

const std::string kIntro = "xy";

TEST(EnglishEdition, TheInstructionsAndTheErrorsOfTheGameStart) {
  std::string keys = kIntro + "1\r" + repeated("k", kInstructionPageCount);
  // A world that is not there, one that is broken, one with an army on an unknown
  // terrain, then names too long.
  keys += "3\rnothing\r0\rAnna\rBert\rk";
  keys += "3\rbroken\r0\rAnna\rBert\rk";
  keys += "3\rstrange\r0\rAnna\rBert\rk";
  keys += "3\rwar\r0\rAnnabella9\rBert\rAnna\rBert\r";
  // The story and the board, then the first round's save prompt: a full disk.
  keys += "kkjgame\rk";
  expectEnglishEdition({"instructions and errors", keys,
                        [](MemoryFiles& files) {
                          files.put("broken.tvr", "1,2,3\r\n");
                          GameState strange;
                          decodeWorld(warWorld(), strange);
                          strange.army(kRed, 1).terrainUnder = 99;
                          files.put("strange.tvr", encodeWorld(strange));
                          files.failWrites(fileErrorReason(ENOSPC));
                        },
                        [](TestBed& bed, AutoPlayer&) {
                          // After the failed save the game goes on; the test ends at the next round.
                          if (bed.game.state.roundNumber == 2) throw ProgramEnd{exit_status::kNormal, ""};
                        }});
}

TEST(EnglishEdition, AWholeWarToTheAnalysis) {
  expectEnglishEdition({"a whole war", kIntro + "3\rwar\r0\rAnna\rBert\r", nullptr, nullptr});
}

// Saves in the second round, gives up in the third and names blue the winner; then the
// saved game is loaded, first refused at its summary, then taken, and given up at once.
TEST(EnglishEdition, SavingGivingUpAndLoading) {
  auto giveUpInRound = [](int round) {
    return [round](TestBed& bed, AutoPlayer& players) {
      // The magician's forest of the first run is in the saved landscape: no second one.
      players.spellsWanted = bed.screens.text.attributeAt(3, 2) == terrain::kForest ? 0 : 1;
      if (!players.lineShows(21, "Spielstand abspeichern ? (j/taste)  / %=aufgeben.")) return;
      if (bed.game.state.roundNumber == 2 && round > 2) bed.type("jgame\r");
      if (bed.game.state.roundNumber == round) bed.type("%j7\r2\r");
    };
  };
  MemoryFiles saved;
  {
    TestBed bed(kIntro + "3\rwar\r0\rAnna\rBert\r");
    bed.files.put("war.tvr", warWorld());
    AutoPlayer players(bed, smallWarPlan);
    players.onWait = [&] { giveUpInRound(3)(bed, players); };
    try {
      runProgram(bed.game);
      ADD_FAILURE() << "the war did not end";
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.status, exit_status::kNormal) << "the war ends when blue is named the winner: " << end.message;
    }
    ASSERT_TRUE(bed.files.get("game.sps"));
    saved.put("game.sps", *bed.files.get("game.sps"));
  }
  expectEnglishEdition({"saving and giving up", kIntro + "3\rwar\r0\rAnna\rBert\r", nullptr, giveUpInRound(3)});
  expectEnglishEdition({"loading", kIntro + "4\rnothing\rk4\rgame\rn4\rgame\rj",
                        [&](MemoryFiles& files) { files.put("game.sps", *saved.get("game.sps")); },
                        giveUpInRound(3)});
}

// Orders that wander at random, the same in both editions.
std::string wanderingPlan(Game& game, int side, int army, int steps) {
  uint32_t state = static_cast<uint32_t>(game.state.roundNumber * 7919 + side * 104729 + army * 1299709);
  std::string letters;
  for (int step = 0; step < steps; ++step) {
    state = state * 1664525u + 1013904223u;
    letters += "nswo0"[(state >> 24) % 5];
  }
  return letters;
}

// The full war of the shipped world, with its forests, mountains and many battles, until
// the red king gives up in round 40 and names blue the winner. Its story is the game's own,
// in English too.
TEST(EnglishEdition, ALongWarOnTheFirstWorld) {
  const std::string world = shippedWorldFile("first");
  Scenario scenario{"a long war", kIntro + "3\rfirst\r0\rAnna\rBert\r",
                    [world](MemoryFiles& files) { files.put("first.tvr", world); },
                    [](TestBed& bed, AutoPlayer& players) {
                      if (bed.game.state.roundNumber == 40 &&
                          players.lineShows(21, "Spielstand abspeichern ? (j/taste)  / %=aufgeben.")) {
                        bed.type("%j2\r");
                      }
                    },
                    wanderingPlan};
  expectEnglishEdition(scenario);
}

// The editor through all four steps, with second thoughts, and a name the file system finds
// too long at the first try to write the world (its reason takes the blank after its German
// place in English).
TEST(EnglishEdition, TheWorldEditor) {
  std::string keys = kIntro + "2\r" + " 66w2-2+0";
  keys += sameValues("5", "50") + "n\r" + sameValues("6", "40") + "j\r";
  keys += enterForEveryArmy() + "j\r" + enterForEveryArmy() + "n\r";
  keys += "Far away\r" + emptyStory().substr(1) + "j\r" + emptyStory() + "n\r";
  keys += "world\rkworld\r";
  expectEnglishEdition({"the editor", keys, [](MemoryFiles& files) { files.failWrites(fileErrorReason(ENAMETOOLONG)); },
                        [](TestBed& bed, AutoPlayer&) {
                          // The second try finds room; back at the menu the run ends.
                          if (bed.frontend.keysLeft() <= 7) bed.files.failWrites("");
                          if (bed.frontend.keysLeft() == 0) throw ProgramEnd{exit_status::kNormal, ""};
                        }});
}

}  // namespace
}  // namespace tarvos::testing
