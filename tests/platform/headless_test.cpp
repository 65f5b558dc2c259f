// The headless front end: key scripts, the virtual clock, dumps and screen printing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <type_traits>

#include "platform/program_end.h"
#include "support/temp_folder.h"
#include "support/test_bed.h"

namespace tarvos::testing {
namespace {

// The front end owns its sound log: a copy would close the file twice.
static_assert(!std::is_copy_constructible_v<HeadlessFrontend> && !std::is_copy_assignable_v<HeadlessFrontend>);

TEST(KeyScript, BytesBecomeKeysAsATerminalSendsThem) {
  const std::vector<Key> keys = parseKeyScript("aä\r\n\n\r\x1b[A\x1b[B\x1b[C\x1b[D\x7f");
  const std::vector<Key> expected = {"a", "\x84", keys::kEnter, keys::kEnter, keys::kEnter, keys::kUp,
                                     keys::kDown, keys::kRight, keys::kLeft, keys::kBackspace};
  EXPECT_EQ(keys, expected);
}

TEST(KeyScript, FunctionKeysAsXtermSendsThemAndEveryKeyWrittenBackReadsTheSame) {
  EXPECT_EQ(parseKeyScript("\x1bOP\x1b[5~\x1b[24~\x1b[Z"),
            (std::vector<Key>{Key("\0;", 2), Key("\0I", 2), Key("\0\x86", 2), Key("\0\x0f", 2)}));
  const std::vector<Key> keys = {"a", "\xe1", keys::kEnter, keys::kBackspace, keys::kEscape, "[", "A", keys::kUp,
                                 Key("\0;", 2), Key("\0S", 2), Key("\0", 1), "\t", "\x7f", "\n", "\x01"};
  std::string script;
  for (const Key& key : keys) script += keyScriptOf(key);
  EXPECT_EQ(parseKeyScript(script), keys) << "Esc followed by [ A stays three keys";
  // A function key the table does not know acts as any other one: it is written as F1.
  EXPECT_EQ(parseKeyScript(keyScriptOf(Key("\0\0", 2))), std::vector<Key>{Key("\0;", 2)});
}

TEST(KeyScript, ARecordingsFirstLineGivesTheSeedAndTypesNothing) {
  EXPECT_EQ(recordingHeader(42), "#tarvos-recording --seed 42\n");
  EXPECT_EQ(parseKeyScript(recordingHeader(42) + "ab"), (std::vector<Key>{"a", "b"}));
  EXPECT_EQ(parseKeyScript("#tarvos-recording --seed 42\r\nab"), (std::vector<Key>{"a", "b"}));
  EXPECT_EQ(parseKeyScript("#x\n").size(), 3u) << "another first line is typed";
  EXPECT_EQ(recordingSeed("#tarvos-recording --seed 18446744073709551615\r\n"), 18446744073709551615ull);
  for (const char* bad : {"", "#tarvos-recording --seed \n", "#tarvos-recording --seed 18446744073709551616\n",
                          "#tarvos-recording --seed 12x\n", "x#tarvos-recording --seed 1\n"}) {
    EXPECT_EQ(recordingSeed(bad), std::nullopt) << bad;
  }
}

// Bytes that are no UTF-8 type one '?' each, never Enter or another control key.
TEST(Headless, KeyScriptBytesThatAreNoUtf8TypeQuestionMarks) {
  const struct {
    const char* bytes;
    size_t keys;
  } cases[] = {
      {"\xFF", 1},              // no lead byte
      {"\xC3", 1},              // cut short at the end
      {"\xC3z", 2},             // cut short by a plain character
      {"\xC0\x8D", 2},          // CR spelled in two bytes
      {"\xE0\x80\x8D", 3},      // CR spelled in three
      {"\xED\xA0\x80", 3},      // a surrogate half
      {"\xF7\xBF\xBF\xBF", 4},  // beyond Unicode
  };
  for (const auto& c : cases) {
    const std::vector<Key> keys = parseKeyScript(c.bytes);
    ASSERT_EQ(keys.size(), c.keys) << ::testing::PrintToString(std::string(c.bytes));
    EXPECT_EQ(keys.front(), Key("?")) << ::testing::PrintToString(std::string(c.bytes));
    for (const Key& key : keys) EXPECT_NE(key, keys::kEnter) << ::testing::PrintToString(std::string(c.bytes));
  }
}

TEST(Headless, TheVirtualClockStartsAtNoonAndMovesOnlyByWaits) {
  TestBed bed;
  EXPECT_EQ(bed.frontend.now().hour, 12);
  EXPECT_EQ(bed.frontend.now().minute, 0);
  bed.game.pause(65.5);
  bed.game.pause(0.5);
  const DateTime time = bed.frontend.now();
  EXPECT_EQ(time.minute, 1);
  EXPECT_EQ(time.second, 6);
  EXPECT_EQ(time.year, 2000);
}

TEST(Headless, ARunOutScriptEndsTheProgramWithStatusThree) {
  TestBed bed("a");
  EXPECT_EQ(bed.frontend.waitKey(), "a");
  try {
    bed.frontend.waitKey();
    FAIL() << "the script ran out";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, exit_status::kKeysRanOut);
  }
}

TEST(Headless, TextDumpsShowCharactersThenAttributes) {
  TestBed bed;
  bed.screens.text.setColour(blinking(kLightRed), kDarkBlue);  // light red blinking on blue
  bed.screens.text.locate(1, 1);
  bed.screens.text.print("\x01\xDB");
  const std::string dump = textDump(bed.screens.text);
  std::istringstream lines(dump);
  std::string first;
  std::getline(lines, first);
  EXPECT_EQ(first.substr(0, 6), "☺█");
  std::string line;
  for (int i = 1; i < 25; ++i) std::getline(lines, line);
  std::getline(lines, line);
  EXPECT_EQ(line, "--");
  std::getline(lines, line);
  EXPECT_EQ(line.size(), 160u);
  EXPECT_EQ(line.substr(0, 6), "9C9C07");
}

TEST(Headless, DumpsAreWrittenWhenTheProgramBlocksOrPausesASecond) {
  const TempFolder directory("dumps");
  Screens screens;
  HeadlessFrontend frontend(screens, {parseKeyScript("k"), directory.string(), {}, nullptr});
  frontend.pause(0.5);
  frontend.pause(1.0);
  frontend.waitKey();
  screens.showGraphics();
  try {
    frontend.waitKey();
    ADD_FAILURE() << "the second key wait found a key";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, exit_status::kKeysRanOut);
    EXPECT_EQ(end.message, "tarvos: the key script ran out while the game waited for a key");
  }
  frontend.shutdown();  // as the program does on every way out
  EXPECT_TRUE(std::filesystem::exists(directory / "0001.txt"));
  EXPECT_TRUE(std::filesystem::exists(directory / "0002.txt"));
  EXPECT_TRUE(std::filesystem::exists(directory / "0003.png"));
  EXPECT_TRUE(std::filesystem::exists(directory / "final.png"));
  EXPECT_FALSE(std::filesystem::exists(directory / "0004.txt"));
}

// A screen that waits for something else and offers a few keys meanwhile (the wait for the
// other king of an online war) gets the script's next key only where it is one of them;
// any other stays for the key wait it was written for.
TEST(Headless, AnOfferedKeyIsTypedFromTheScriptOnlyWhenItIsNext) {
  const TempFolder directory("offered");
  Screens screens;
  HeadlessFrontend frontend(screens, {parseKeyScript("nv"), directory.string(), {}, nullptr});
  const auto onlyV = [](const Key& key) { return key == "v"; };
  EXPECT_EQ(frontend.pollOfferedKey(onlyV), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(directory / "0001.txt")) << "nothing was typed at that screen";
  EXPECT_EQ(frontend.waitKey(), "n");
  EXPECT_EQ(frontend.pollOfferedKey(onlyV), Key("v"));
  EXPECT_TRUE(std::filesystem::exists(directory / "0002.txt")) << "the screen the offered key was typed at";
  EXPECT_EQ(frontend.keysLeft(), 0u);
  // Keys typed ahead that the screen does not offer were typed at nothing, as a player's are.
  frontend.typeAhead("x");
  frontend.typeAhead("v");
  frontend.typeAhead("y");
  EXPECT_EQ(frontend.pollOfferedKey(onlyV), Key("v"));
  EXPECT_EQ(frontend.pollOfferedKey(onlyV), std::nullopt);
  EXPECT_EQ(frontend.pollKey(), std::nullopt);
}

// A run whose record cannot be written whole (a full disk, a folder in the way) stops at
// the first dump or sound that is lost, saying what and why, with status 1.
TEST(Headless, ADumpOrSoundLogThatCannotBeWrittenWholeEndsTheRun) {
  const struct {
    const char* what;
    const char* inTheWay;  // what stands where the first dump goes
    bool folder;           // a folder, or a link to a full disk
  } cases[] = {
      {"text dump on a full disk", "0001.txt", false},
      {"picture on a full disk", "0001.png", false},
      {"a folder where the text dump goes", "0001.txt", true},
  };
  for (const auto& c : cases) {
    const TempFolder directory("full-dumps");
    if (c.folder) std::filesystem::create_directory(directory / c.inTheWay);
    else std::filesystem::create_symlink("/dev/full", directory / c.inTheWay);
    Screens screens;
    HeadlessFrontend frontend(screens, {parseKeyScript("k"), directory.string(), {}, nullptr});
    try {
      frontend.waitKey();
      ADD_FAILURE() << c.what << ": the run went on";
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.status, exit_status::kError) << c.what;
      EXPECT_NE(end.message.find(c.inTheWay), std::string::npos) << c.what << ": " << end.message;
    }
    EXPECT_EQ(frontend.keysLeft(), 1u) << c.what << ": no key was typed after the lost dump";
  }

  Screens screens;
  HeadlessFrontend logged(screens, {{}, {}, "/dev/full", nullptr});
  try {
    logged.tone(800, 0.25);
    ADD_FAILURE() << "the lost sound went unnoticed";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, exit_status::kError);
    EXPECT_NE(end.message.find("sound log /dev/full"), std::string::npos) << end.message;
  }
}

// The final dump is written on the way out, where nothing may be thrown: what failed there
// is kept for the program's exit status.
TEST(Headless, AFinalDumpThatCannotBeWrittenIsKeptAsTheReasonToFail) {
  const TempFolder directory("full-final");
  std::filesystem::create_symlink("/dev/full", directory / "final.txt");
  Screens screens;
  HeadlessFrontend frontend(screens, {{}, directory.string(), {}, nullptr});
  EXPECT_EQ(frontend.recordFailure(), "");
  frontend.shutdown();
  EXPECT_NE(frontend.recordFailure().find("final.txt"), std::string::npos) << frontend.recordFailure();
}

TEST(TextScreen, PrintingWrapsAtColumn80AndALineEndOnLine25Scrolls) {
  TextScreen screen;
  screen.locate(1, 1);
  screen.printLine("top");
  screen.locate(24, 78);
  screen.print("abc");
  EXPECT_EQ(screen.cursorLine(), 24);  // the wrap waits for the next character
  screen.locate(25, 1);
  screen.printLine("last");
  EXPECT_EQ(screen.characterAt(0, 0), 32);  // "top" scrolled away
  EXPECT_EQ(screen.characterAt(23, 0), 'l');
  EXPECT_EQ(screen.characterAt(22, 79), 'c');
  EXPECT_EQ(screen.cursorLine(), 25);
}

// A text longer than the rest of its line goes on at the start of the next ones, every cell
// in its colour; past the end of line 25 the screen scrolls before the next character.
TEST(TextScreen, ALongTextGoesOnOverTheNextLinesAndPastTheLastOneScrolls) {
  TextScreen screen;
  screen.locate(2, 1);
  screen.print("kept");
  screen.setColour(kYellow, kBlue);
  screen.locate(23, 71);
  std::string text;
  for (int k = 0; k < 10 + 80 + 80 + 5; ++k) text += static_cast<char>('A' + k % 26);
  screen.print(text);
  // Lines 23 to 25 were filled from column 71, then one more line came up from below.
  EXPECT_EQ(screen.characterAt(0, 0), 'k');  // "kept" on line 2 rose to line 1
  const Cell first = screen.cell(21, 70);
  EXPECT_EQ(first.character, 'A');
  EXPECT_EQ(first.attribute, makeAttribute(kYellow, kBlue));
  EXPECT_EQ(screen.characterAt(21, 79), 'J');
  EXPECT_EQ(screen.characterAt(22, 0), 'K');
  EXPECT_EQ(screen.characterAt(23, 79), text[169]);
  EXPECT_EQ(screen.characterAt(24, 4), text[174]);
  EXPECT_EQ(screen.cell(24, 5), (Cell{32, makeAttribute(kYellow, kBlue)}));  // the new line is blank
  EXPECT_EQ(screen.cursorLine(), 25);
  EXPECT_EQ(screen.cursorColumn(), 6);
}

TEST(TextScreen, ExactlyEightyCharactersThenALineEndMakeOneLine) {
  TextScreen screen;
  screen.printLine(std::string(80, 'x'));
  EXPECT_EQ(screen.cursorLine(), 2);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

}  // namespace
}  // namespace tarvos::testing
