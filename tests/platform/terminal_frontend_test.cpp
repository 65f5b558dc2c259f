// The terminal front end on a pseudo-terminal: keys as typed, what goes over the line,
// the blinking during waits, a window too small, signals, and the terminal given back.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

#include "platform/cp437.h"
#include "platform/program_end.h"
#include "platform/terminal/pseudo_terminal.h"
#include "platform/terminal/terminal.h"
#include "platform/terminal/terminal_title.h"
#include "screen/drawing.h"
#include "screen/key_wait.h"
#include "state/game.h"

namespace tarvos {
namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

size_t countOf(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

class TerminalFrontendTest : public ::testing::Test {
 protected:
  void open(int columns = 80, int lines = 25, const char* terminalType = "xterm-256color", const char* colourTerm = "truecolor") {
    try {
      pty = std::make_unique<PseudoTerminal>(columns, lines);
    } catch (const std::runtime_error& error) {
      GTEST_SKIP() << error.what();
    }
    tcgetattr(pty->programFd(), &modesBefore);
    TerminalOptions options;
    options.inputFd = pty->programFd();
    options.outputFd = pty->programFd();
    options.terminalType = terminalType;
    options.colourTerm = colourTerm;
    std::string error;
    frontend = TerminalFrontend::open(screens, std::move(options), error);
    ASSERT_TRUE(frontend) << error;
  }
  void TearDown() override {
    if (frontend) frontend->shutdown();
  }
  // The cursor, the shell's screen and the shell's terminal modes are back.
  void expectTerminalGivenBack() {
    const std::string output = pty->takeOutput();
    EXPECT_TRUE(contains(output, "\x1b[?25h")) << "cursor shown again";
    EXPECT_TRUE(contains(output, "\x1b[?1049l")) << "the shell's screen back";
    struct termios after {};
    tcgetattr(pty->programFd(), &after);
    EXPECT_EQ(after.c_lflag & (ECHO | ICANON), modesBefore.c_lflag & (ECHO | ICANON));
  }
  int endStatusOf(const std::function<void()>& action) {
    try {
      action();
    } catch (const ProgramEnd& end) {
      endedFromOutside = end.quit;
      return end.status;
    }
    return -1;
  }
  // Whether the last end came from outside the game (so that a war is kept in autosave.sps).
  bool endedFromOutside = false;

  Screens screens;
  std::unique_ptr<PseudoTerminal> pty;
  std::unique_ptr<TerminalFrontend> frontend;
  struct termios modesBefore {};
};

// (An unknown terminal type is refused too, but curses keeps a little memory from the failed
// start, which the leak checker of a sanitizer build would report; main ends right after.)
TEST_F(TerminalFrontendTest, ItRefusesWhatIsNoTerminal) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  TerminalOptions piped;
  piped.inputFd = fds[0];
  piped.outputFd = fds[1];
  std::string error;
  EXPECT_EQ(TerminalFrontend::open(screens, std::move(piped), error), nullptr);
  EXPECT_TRUE(contains(error, "needs a terminal")) << error;
  close(fds[0]);
  close(fds[1]);
  // Nothing is left behind: the next front end opens normally.
  open();
}

TEST_F(TerminalFrontendTest, ItRefusesATerminalThatCannotPlaceTheCursor) {
  try {
    pty = std::make_unique<PseudoTerminal>(80, 25);
  } catch (const std::runtime_error& error) {
    GTEST_SKIP() << error.what();
  }
  TerminalOptions dumb;
  dumb.inputFd = pty->programFd();
  dumb.outputFd = pty->programFd();
  dumb.terminalType = "dumb";
  std::string error;
  EXPECT_EQ(TerminalFrontend::open(screens, std::move(dumb), error), nullptr);
  EXPECT_TRUE(contains(error, "cannot place the cursor")) << error;
  pty.reset();
  // Nothing is left behind: the next front end opens normally.
  open();
}

TEST_F(TerminalFrontendTest, KeysTypedOnTheTerminalArriveAsTheOldKeyboardGaveThem) {
  open();
  // xterm in keypad mode: cursor keys ESC O A.., F1 ESC O P, F10 ESC [ 2 1 ~.
  pty->type("ä\x1bOA\x1bOD\x1bOP\x1b[21~\r\x7fq");
  const Key expected[] = {"\x84", keys::kUp, keys::kLeft, std::string("\0;", 2), std::string("\0D", 2),
                          keys::kEnter, keys::kBackspace, "q"};
  for (const Key& key : expected) EXPECT_EQ(frontend->waitKey(), key);
  EXPECT_EQ(frontend->pollKey(), std::nullopt);
}

TEST_F(TerminalFrontendTest, KeysTypedDuringAPauseWaitForTheNextRead) {
  open();
  pty->type("ab");
  const auto start = std::chrono::steady_clock::now();
  frontend->pause(0.05);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
  EXPECT_EQ(frontend->pollKey(), Key("a"));
  EXPECT_EQ(frontend->waitKey(), Key("b"));
}

TEST_F(TerminalFrontendTest, AWaitUntilAKeyEndsWhenOneIsTypedAndLeavesItBuffered) {
  open();
  EXPECT_EQ(frontend->pauseUntilKeyTyped(0.02), 0.0) << "no key: the whole time passes";
  pty->type("k");
  const double left = frontend->pauseUntilKeyTyped(30);
  EXPECT_GT(left, 20.0);
  EXPECT_EQ(frontend->pollKey(), Key("k"));
}

TEST_F(TerminalFrontendTest, TheTitleIsSetAndTheTerminalsOwnComesBackAtTheEnd) {
  open();
  pty->takeOutput();
  frontend->setTitle("Tarvos-Realm — schnell");
  frontend->setTitle("Tarvos-Realm — sofort");
  frontend->shutdown();
  const std::string output = pty->takeOutput();
  EXPECT_EQ(countOf(output, "\x1b[22;2t"), 1u) << "the old title saved once";
  EXPECT_TRUE(contains(output, "\x1b]2;Tarvos-Realm — schnell\x07"));
  EXPECT_TRUE(contains(output, "\x1b]2;Tarvos-Realm — sofort\x07"));
  EXPECT_TRUE(contains(output, "\x1b[23;2t")) << "the old title back";
}

TEST(TerminalTitle, OnlyTerminalsThatShowATitleGetOne) {
  for (const char* type : {"xterm", "xterm-256color", "screen.xterm-256color", "tmux-256color", "foot", "st-256color"}) {
    EXPECT_TRUE(terminalTakesTitles(type)) << type;
  }
  for (const char* type : {"linux", "vt100", "dumb", ""}) EXPECT_FALSE(terminalTakesTitles(type)) << type;
  EXPECT_EQ(titleSequence("a\x1b]b\x07" "c"), "\x1b]2;a]bc\x07") << "no control character ends it early";
}

TEST_F(TerminalFrontendTest, CtrlCAndSignalsEndTheProgramAtTheNextWait) {
  open();
  pty->type("\x03");
  EXPECT_EQ(endStatusOf([&] { frontend->waitKey(); }), 130);
  EXPECT_TRUE(endedFromOutside);
  frontend->shutdown();

  for (const auto& [signal, status] : {std::pair{SIGTERM, 143}, std::pair{SIGHUP, 129}, std::pair{SIGINT, 130}}) {
    frontend.reset();
    open();
    raise(signal);  // caught: the test goes on
    endedFromOutside = false;
    EXPECT_EQ(endStatusOf([&] { frontend->pause(10); }), status) << signal;
    EXPECT_TRUE(endedFromOutside) << signal;
    frontend->shutdown();
  }
}

TEST_F(TerminalFrontendTest, ShutdownGivesTheTerminalBack) {
  open();
  struct sigaction before {};
  frontend->present();
  frontend->shutdown();
  frontend->shutdown();  // a second time does nothing
  expectTerminalGivenBack();
  sigaction(SIGTERM, nullptr, &before);
  EXPECT_EQ(before.sa_handler, SIG_DFL);
}

// Asked to end again (SIGHUP, then SIGTERM as a terminal window closes), the program is
// given a few seconds to finish its way out, keeping the war: one that does ends with its
// own status; one stuck before it reaches a wait is ended from inside the signal handler
// with the status of the first signal, and still gives the terminal back first.
TEST_F(TerminalFrontendTest, AFurtherStopSignalWaitsForTheWayOutThenEndsWithTheFirstsStatus) {
  open();
  frontend->present();
  pty->takeOutput();
  for (const bool stuck : {false, true}) {
    const pid_t child = fork();
    if (child == 0) {
      raise(SIGHUP);  // noted for the next wait
      raise(SIGTERM);
      raise(SIGTERM);
      if (stuck) {
        for (;;) pause();
      }
      _exit(99);  // the way out, done in time
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << stuck;
    EXPECT_EQ(WEXITSTATUS(status), stuck ? 129 : 99);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  expectTerminalGivenBack();
}

TEST_F(TerminalFrontendTest, TheTitleBoxGoesOutRedOnBrownAndThenOnlyChangesFollow) {
  open();
  pty->takeOutput();
  // A terminal that promises direct colours (tmux passes them on) gets the old screen's own.
  EXPECT_EQ(frontend->colourDepth(), ColourDepth::Direct);
  TextScreen& text = screens.text;
  text.setColour(kDarkRed, kBrown);
  text.printLine("│ Tarvos - Realm │"_cp);
  frontend->present();
  const std::string first = pty->takeOutput();
  EXPECT_TRUE(contains(first, "│ Tarvos - Realm │"));
  EXPECT_TRUE(contains(first, "\x1b[38;2;170;0;0m")) << "red";
  EXPECT_TRUE(contains(first, "\x1b[48;2;170;85;0m")) << "on brown, not dark yellow";
  EXPECT_FALSE(contains(first, "\x1b]4;")) << "no palette of its own";

  frontend->present();
  EXPECT_EQ(pty->takeOutput(), "");

  // One army hidden and shown again, as it blinks on the board: a few bytes each time.
  text.setCell(10, 40, Cell{219, makeAttribute(kGreen)});
  frontend->present();
  const std::string hidden = pty->takeOutput();
  EXPECT_TRUE(contains(hidden, "█"));
  EXPECT_FALSE(contains(hidden, "Tarvos"));
  text.setCell(10, 40, Cell{147, makeAttribute(kLightRed)});
  frontend->present();
  const std::string shown = pty->takeOutput();
  EXPECT_EQ(shown, "\b\x1b[38;2;255;85;85mô") << "light red where green was, the black background kept";
}

TEST_F(TerminalFrontendTest, ATerminalThatPromisesNoDirectColoursGetsTheNearestOf256) {
  for (const auto& [type, colourTerm] : {std::pair{"screen-256color", ""}, std::pair{"xterm-256color", "256"}}) {
    open(80, 25, type, colourTerm);
    EXPECT_EQ(frontend->colourDepth(), ColourDepth::Nearest256) << type;
    pty->takeOutput();
    screens.text.setColour(kDarkRed, kBrown);
    screens.text.printLine("Tarvos");
    frontend->present();
    const std::string first = pty->takeOutput();
    EXPECT_TRUE(contains(first, "\x1b[38;5;124m")) << "red as #AF0000";
    EXPECT_TRUE(contains(first, "\x1b[48;5;130m")) << "brown as #AF5F00";
    frontend->shutdown();
    TearDown();
  }
}

// A terminal larger than the old screen shows it in the middle, the cursor as well.
TEST_F(TerminalFrontendTest, ALargerTerminalShowsTheScreenCentred) {
  for (const char* colourTerm : {"truecolor", ""}) {
    for (const char* type : {"xterm-256color", "xterm"}) {
      open(100, 35, type, colourTerm);
      pty->takeOutput();
      screens.text.clear();
      screens.text.locate(1, 1);
      screens.text.print("A");
      screens.text.locate(25, 80);
      screens.text.print("Z");
      screens.text.locate(3, 4);
      pty->type("k");
      EXPECT_EQ(frontend->waitKey(), Key("k"));
      const std::string output = pty->takeOutput();
      EXPECT_TRUE(contains(output, "\x1b[6;11H")) << type << " " << colourTerm << ": A at line 6, column 11";
      EXPECT_TRUE(contains(output, "\x1b[30;90H")) << type << " " << colourTerm << ": Z at line 30, column 90";
      EXPECT_TRUE(contains(output, "\x1b[8;14H")) << type << " " << colourTerm << ": the cursor";
      frontend->shutdown();
      TearDown();
    }
  }
}

TEST_F(TerminalFrontendTest, BlinkingGoesOnWhileTheProgramWaits) {
  open();
  screens.text.setColour(blinking(kWhite), kDarkRed);
  screens.text.print("R");
  frontend->present();
  pty->takeOutput();
  frontend->pause(1.1);  // at least two changes of the blink phase
  const std::string output = pty->takeOutput();
  EXPECT_GE(countOf(output, "R"), 1u);
  EXPECT_GE(countOf(output, " "), 1u);
}

TEST_F(TerminalFrontendTest, GraphicsAreDrawnInBrailleAndBlocks) {
  open();
  screens.showGraphics();
  drawLine(screens.graphics, 0, 0, 0, 13, 9);
  for (int y = 14; y < 28; ++y) drawLine(screens.graphics, 8, y, 15, y, 12);
  frontend->present();
  const std::string output = pty->takeOutput();
  EXPECT_TRUE(contains(output, "⡇"));
  EXPECT_TRUE(contains(output, "█"));
}

TEST_F(TerminalFrontendTest, ASmallWindowShowsANoticeAndTheGameComesBackWhole) {
  open(60, 25);
  EXPECT_TRUE(frontend->tooSmall());
  EXPECT_TRUE(contains(pty->takeOutput(), "Das Fenster ist zu klein: mindestens 80 × 25 Zeichen"));
  screens.text.setColour(kLightGrey, kBlack);
  screens.text.print("Spielbeginn");
  pty->type("x");  // typing while the game cannot be seen does nothing
  EXPECT_EQ(frontend->pollKey(), std::nullopt);

  pty->resize(80, 25);
  raise(SIGWINCH);
  EXPECT_EQ(frontend->pollKey(), std::nullopt);
  EXPECT_FALSE(frontend->tooSmall());
  frontend->present();
  const std::string output = pty->takeOutput();
  EXPECT_TRUE(contains(output, "Spielbeginn"));
  EXPECT_TRUE(contains(output, "\x1b[H\x1b[2J") || contains(output, "\x1b[2J")) << "the screen is cleared first";
}

// A king types all his orders at once: no key may be lost, however many wait.
TEST_F(TerminalFrontendTest, EveryKeyTypedAheadIsKept) {
  open();
  std::string typed;
  for (int army = 0; army < 26; ++army) typed += "nswo0\r";
  typed += typed;  // both kings, 312 keys
  pty->type(typed);
  frontend->pause(0.2);  // the program is busy while they arrive
  std::string read;
  while (auto key = frontend->pollKey()) read += *key;
  EXPECT_EQ(read, typed);
}

// Started too small and enlarged later, a pause still stands its whole time once the game
// can be seen: the time behind the notice does not count.
TEST_F(TerminalFrontendTest, APauseStandsStillWhileTheWindowIsTooSmall) {
  open(40, 10);
  ASSERT_TRUE(frontend->tooSmall());
  std::thread enlarge([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    pty->resize(80, 25);
    kill(getpid(), SIGWINCH);
  });
  const auto start = std::chrono::steady_clock::now();
  frontend->pause(0.3);
  const auto took = std::chrono::steady_clock::now() - start;
  enlarge.join();
  EXPECT_FALSE(frontend->tooSmall());
  EXPECT_GE(took, std::chrono::milliseconds(690));
}

// While the game waits for a key on the text screen the terminal's cursor stands where
// typing goes, as in the window; at other times it is hidden.
TEST_F(TerminalFrontendTest, TheCursorShowsAtTheInputPositionWhileAKeyIsAwaited) {
  open();
  screens.text.locate(21, 33);
  screens.text.print("? ");
  frontend->present();
  const std::string before = pty->takeOutput();
  EXPECT_FALSE(contains(before, "\x1b[?25h"));
  screens.text.locate(5, 10);  // an input further up: the cursor has to go there
  pty->type("k");
  EXPECT_EQ(frontend->waitKey(), Key("k"));
  const std::string waiting = pty->takeOutput();
  EXPECT_TRUE(contains(waiting, "\x1b[?25h")) << "shown";
  EXPECT_TRUE(contains(waiting, "\x1b[5;10H")) << ::testing::PrintToString(waiting);
  frontend->pause(0.01);
  EXPECT_TRUE(contains(pty->takeOutput(), "\x1b[?25l")) << "hidden again";
  screens.showGraphics();
  pty->type("g");
  EXPECT_EQ(frontend->waitKey(), Key("g"));
  EXPECT_FALSE(contains(pty->takeOutput(), "\x1b[?25h")) << "no cursor on the graphics screen";
}

}  // namespace
}  // namespace tarvos
