// terminal.cpp: the ncursesw front end.
#include "platform/terminal/terminal.h"

#include "platform/audio/audio_output.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>

#define NCURSES_NOMACROS
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include "platform/palette.h"
#include "platform/program_end.h"
#include "platform/real_time.h"
#include "platform/terminal/terminal_keys.h"
#include "platform/terminal/terminal_size.h"
#include "platform/terminal/terminal_title.h"

namespace tarvos {

struct TerminalFrontend::Curses {
  SCREEN* screen = nullptr;
  FILE* output = nullptr;
  FILE* input = nullptr;
  struct termios shellModes {};
  bool haveShellModes = false;
  bool titleSaved = false;  // the terminal's own title waits on its title stack
};

namespace {

// Wake-ups that find the input readable but bring no key: the terminal has gone.
constexpr int kEmptyWakeLimit = 100;
// Milliseconds curses waits for the rest of an escape sequence (cursor and function keys);
// enough for a remote terminal, and the game has no use for a lone Escape.
constexpr int kEscapeDelayMs = 100;
// The game's characters need UTF-8; a terminal that shows them is nearly always a UTF-8 one.
void useUtf8Characters() {
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  if (codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0)) return;
  if (!std::setlocale(LC_CTYPE, "C.UTF-8")) std::setlocale(LC_CTYPE, "en_US.UTF-8");
}

// The bytes that give the terminal back its normal look when we cannot go through curses.
std::string emergencyResetBytes() {
  std::string bytes;
  for (const char* name : {"sgr0", "op", "oc", "cnorm", "rmkx", "rmcup"}) {
    const char* value = tigetstr(const_cast<char*>(name));
    if (value && value != reinterpret_cast<const char*>(-1)) bytes += value;
  }
  return bytes;
}

class CursesSink final : public CellSink {
 public:
  CursesSink(std::function<short(uint8_t, uint8_t, unsigned&)> pairFor, int originLine, int originColumn)
      : pairFor_(std::move(pairFor)), originLine_(originLine), originColumn_(originColumn) {}
  void put(int row, int column, const TerminalCell& cell) override {
    // A blank takes the foreground of the cell written before it when they share the
    // background, so that a line of text with blanks in it needs no colour changes.
    uint8_t foreground = cell.foreground;
    if (foreground == kAnyForeground) foreground = cell.background == lastBackground_ ? lastForeground_ : 7;
    lastForeground_ = foreground;
    lastBackground_ = cell.background;
    unsigned attributes = 0;
    const short pair = pairFor_(foreground, cell.background, attributes);
    const wchar_t text[2] = {static_cast<wchar_t>(cell.glyph), L'\0'};
    cchar_t character;
    setcchar(&character, text, attributes, pair, nullptr);
    // The bottom-right cell cannot move the cursor on; curses reports that, the cell is set.
    mvwadd_wch(stdscr, originLine_ + row, originColumn_ + column, &character);
  }

 private:
  std::function<short(uint8_t, uint8_t, unsigned&)> pairFor_;
  int originLine_ = 0;
  int originColumn_ = 0;
  uint8_t lastForeground_ = 7;
  uint8_t lastBackground_ = 0;
};

}  // namespace

TerminalFrontend::TerminalFrontend(Screens& screens, TerminalOptions options)
    : screens_(screens), options_(std::move(options)), curses_(std::make_unique<Curses>()) {}

TerminalFrontend::~TerminalFrontend() { shutdown(); }

std::unique_ptr<TerminalFrontend> TerminalFrontend::open(Screens& screens, TerminalOptions options,
                                                         std::string& error) {
  std::unique_ptr<TerminalFrontend> frontend(new TerminalFrontend(screens, std::move(options)));
  if (!frontend->start(error)) return nullptr;
  return frontend;
}

bool TerminalFrontend::start(std::string& error) {
  if (!isatty(options_.inputFd) || !isatty(options_.outputFd)) {
    error = "the game needs a terminal to play in (use --headless for scripted runs)";
    return false;
  }
  useUtf8Characters();
  Curses& curses = *curses_;
  curses.haveShellModes = tcgetattr(options_.inputFd, &curses.shellModes) == 0;
  // Our handlers go in first, so curses leaves SIGINT, SIGTERM and SIGWINCH to us.
  if (!signals_.install(error)) return false;

  const int outputFd = dup(options_.outputFd);
  const int inputFd = dup(options_.inputFd);
  curses.output = outputFd >= 0 ? fdopen(outputFd, "w") : nullptr;
  curses.input = inputFd >= 0 ? fdopen(inputFd, "r") : nullptr;
  if (!curses.output || !curses.input) {
    error = std::string("cannot open the terminal: ") + std::strerror(errno);
    if (!curses.output && outputFd >= 0) close(outputFd);
    if (!curses.input && inputFd >= 0) close(inputFd);
    shutdown();
    return false;
  }
  // The window size comes from the terminal itself, not from LINES and COLUMNS.
  use_env(FALSE);
  use_tioctl(TRUE);
  const char* type = options_.terminalType.empty() ? nullptr : options_.terminalType.c_str();
  curses.screen = newterm(type, curses.output, curses.input);
  if (!curses.screen) {
    const char* term = type ? type : std::getenv("TERM");
    error = term && *term ? std::string("cannot use the terminal type '") + term + "'"
                          : std::string("the terminal type is not known (TERM is not set)");
    shutdown();
    return false;
  }
  set_term(curses.screen);
  // A terminal that cannot place the cursor (TERM=dumb, an editor's shell buffer) would
  // get the screens as one long scroll of characters.
  const char* cursorAddress = tigetstr(const_cast<char*>("cup"));
  if (!cursorAddress || cursorAddress == reinterpret_cast<const char*>(-1)) {
    const char* term = type ? type : std::getenv("TERM");
    error = std::string("the terminal type '") + (term ? term : "") + "' cannot place the cursor";
    shutdown();
    return false;
  }
  raw();  // Ctrl+C arrives as a key, so the game can end cleanly
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  set_escdelay(kEscapeDelayMs);
  leaveok(stdscr, TRUE);
  curs_set(0);
  if (has_colors()) {
    start_color();
    // Pair 0 becomes the terminal's own colours: curses falls back to it after every
    // update, and that costs least when it means "the terminal's default".
    use_default_colors();
  }
  const char* colourTerm = std::getenv("COLORTERM");
  const std::string direct = options_.colourTerm.value_or(colourTerm ? colourTerm : "");
  depth_ = colourDepthFor(has_colors(), COLORS, directColours(direct));
  pairs_ = PairTable(depth_ == ColourDepth::None ? 0 : COLOR_PAIRS);
  // Curses writes 256 colours with a reset after every picture, and no direct colours at
  // all: those terminals get the cells' bytes from the program itself.
  if (depth_ == ColourDepth::Nearest256 || depth_ == ColourDepth::Direct) {
    writer_ = std::make_unique<CellWriter>(depth_);
    const int backColourErase = tigetflag(const_cast<char*>("bce"));
    clearsToBlack_ = backColourErase > 0;
  }
  // The screen's normal blank, light grey on black, is what a cleared terminal shows, so a
  // repaint writes only the cells that hold something.
  unsigned blankAttributes = 0;
  const short blankPair = pairFor(7, 0, blankAttributes);
  cchar_t blank;
  const wchar_t space[2] = {L' ', L'\0'};
  setcchar(&blank, space, blankAttributes, blankPair, nullptr);
  wbkgrndset(stdscr, &blank);
  signals_.setEmergencyRestore(options_.outputFd, curses.haveShellModes ? &curses.shellModes : nullptr,
                               emergencyResetBytes());
  handleResize();
  return true;
}

void TerminalFrontend::setTitle(const std::string& title) {
  Curses& curses = *curses_;
  if (!curses.screen || !curses.output) return;
  const char* type = options_.terminalType.empty() ? std::getenv("TERM") : options_.terminalType.c_str();
  if (!type || !terminalTakesTitles(type)) return;
  std::string bytes = curses.titleSaved ? "" : std::string(kSaveTitle);
  bytes += titleSequence(title);
  std::fwrite(bytes.data(), 1, bytes.size(), curses.output);
  std::fflush(curses.output);
  curses.titleSaved = true;
}

void TerminalFrontend::shutdown() {
  Curses& curses = *curses_;
  if (curses.titleSaved && curses.output) {
    std::fwrite(kRestoreTitle.data(), 1, kRestoreTitle.size(), curses.output);
    std::fflush(curses.output);
    curses.titleSaved = false;
  }
  if (curses.screen) {
    set_term(curses.screen);
    // The colours the program set itself are not known to curses, which resets only its own.
    if (writer_ && curses.output) {
      std::fputs("\x1b[m", curses.output);
      std::fflush(curses.output);
      writer_.reset();
    }
    curs_set(1);
    wattrset(stdscr, A_NORMAL);
    endwin();
    delscreen(curses.screen);
    curses.screen = nullptr;
  }
  if (curses.output) std::fclose(curses.output);
  if (curses.input) std::fclose(curses.input);
  curses.output = curses.input = nullptr;
  if (curses.haveShellModes) tcsetattr(options_.inputFd, TCSANOW, &curses.shellModes);
  curses.haveShellModes = false;
  signals_.uninstall();
}

short TerminalFrontend::pairFor(uint8_t foreground, uint8_t background, unsigned& attributes) {
  const TerminalColours colours = terminalColoursOf(foreground, background, depth_);
  attributes = (colours.bold ? A_BOLD : 0) | (colours.reverse ? A_REVERSE : 0);
  if (depth_ == ColourDepth::None) return 0;
  const PairTable::Pair pair = pairs_.pairFor(colours.foreground, colours.background);
  if (pair.isNew) init_pair(pair.number, colours.foreground, colours.background);
  return pair.number;
}

void TerminalFrontend::present() {
  if (!curses_->screen || tooSmall_) return;
  const TerminalFrame frame = composeFrame(screens_, blinkVisibleAt(steadySeconds()));
  // While the game waits for a key on the text screen the cursor stands where typing
  // goes, as in the window: the front end cannot tell a line input from a single key, and
  // either way it shows the player that the game waits for them.
  const bool cursorWanted = waitingForKey_ && screens_.mode() == ScreenMode::Text;
  const int line = std::clamp(screens_.text.cursorLine(), 1, kScreenLines) - 1;
  const int column = std::clamp(screens_.text.cursorColumn(), 1, kScreenColumns) - 1;
  if (writer_) {
    presentWritten(frame, cursorWanted, line, column);
    return;
  }
  CursesSink sink([this](uint8_t f, uint8_t b, unsigned& attributes) { return pairFor(f, b, attributes); },
                  originLine_, originColumn_);
  bool changed = shown_.update(frame, sink) > 0;
  if (cursorWanted) {
    if (!cursorShown_ || line != cursorLine_ || column != cursorColumn_) changed = true;
    cursorLine_ = line;
    cursorColumn_ = column;
    wmove(stdscr, originLine_ + line, originColumn_ + column);
  }
  if (cursorWanted != cursorShown_) {
    leaveok(stdscr, cursorWanted ? FALSE : TRUE);
    curs_set(cursorWanted ? 1 : 0);
    cursorShown_ = cursorWanted;
    changed = true;
  }
  if (changed) {
    wnoutrefresh(stdscr);
    doupdate();
  }
}

void TerminalFrontend::presentWritten(const TerminalFrame& frame, bool cursorWanted, int line, int column) {
  CellWriter& writer = *writer_;
  if (!shown_.known()) {
    writer.clearTerminal();
    // A terminal that clears in the colour set shows blanks of the normal colours now.
    if (clearsToBlack_) {
      TerminalFrame blank;
      blank.fill(TerminalCell{U' ', kAnyForeground, 0});
      shown_.assume(blank);
    }
  }
  shown_.update(frame, writer);
  if (cursorWanted) writer.moveCursor(line, column);
  std::string bytes = writer.take();
  if (cursorWanted != cursorShown_) {
    const char* visibility = tigetstr(const_cast<char*>(cursorWanted ? "cnorm" : "civis"));
    if (visibility && visibility != reinterpret_cast<const char*>(-1)) bytes += visibility;
    cursorShown_ = cursorWanted;
  }
  if (bytes.empty()) return;
  std::fwrite(bytes.data(), 1, bytes.size(), curses_->output);
  std::fflush(curses_->output);
}

void TerminalFrontend::repaintAll() {
  if (!curses_->screen) return;
  clearok(curscr, TRUE);
  shown_.forget();
  if (writer_) writer_->forget();
}

void TerminalFrontend::handleResize() {
  struct winsize size {};
  if (ioctl(options_.outputFd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
      (size.ws_row != LINES || size.ws_col != COLS)) {
    resizeterm(size.ws_row, size.ws_col);
  }
  // Whatever the terminal kept of the old picture, it is painted afresh; in a larger
  // terminal the screen stands in the middle.
  tooSmall_ = !gameFits(COLS, LINES);
  originLine_ = std::max(0, (LINES - kScreenLines) / 2);
  originColumn_ = std::max(0, (COLS - kScreenColumns) / 2);
  if (writer_) writer_->placeAt(originLine_, originColumn_, COLS);
  werase(stdscr);
  repaintAll();
  if (tooSmall_) showTooSmallNotice();
}

void TerminalFrontend::showTooSmallNotice() {
  unsigned attributes = 0;
  const short pair = pairFor(kWhite, kBlack, attributes);
  wattr_set(stdscr, attributes, pair, nullptr);
  for (const PlacedText& line : tooSmallNotice(COLS, LINES, options_.translate)) {
    mvwaddstr(stdscr, line.line, line.column, line.text.c_str());
  }
  wattr_set(stdscr, A_NORMAL, 0, nullptr);
  wnoutrefresh(stdscr);
  doupdate();
  // Curses has moved the cursor and set its colours.
  if (writer_) writer_->forget();
}

bool TerminalFrontend::readKeys() {
  bool gotSomething = false;
  for (;;) {
    wint_t value = 0;
    const int status = wget_wch(stdscr, &value);
    if (status == ERR) break;
    gotSomething = true;
    const InputEvent event = decodeInput(status == KEY_CODE_YES, static_cast<uint32_t>(value));
    switch (event.kind) {
      case InputEvent::Kind::Interrupt:
        throw ProgramEnd{130, "", true};
      case InputEvent::Kind::Resize:
        handleResize();
        break;
      case InputEvent::Kind::Key:
        // While the game cannot be seen, typing does nothing.
        if (!tooSmall_) buffer_.push(event.key);
        break;
    }
  }
  return gotSomething;
}

bool TerminalFrontend::serviceInput() {
  if (!curses_->screen) throw ProgramEnd{exit_status::kError, "tarvos: the terminal is closed"};
  const SignalWatch::Pending pending = signals_.take();
  if (pending.resized) handleResize();
  if (pending.terminateSignal != 0) throw ProgramEnd{128 + pending.terminateSignal, "", true};
  return readKeys();
}

void TerminalFrontend::waitForActivity(std::optional<double> deadline) {
  const double now = steadySeconds();
  int timeoutMs = -1;
  if (deadline && !tooSmall_) timeoutMs = millisecondsUntil(*deadline - now);
  if (!tooSmall_ && hasVisibleBlinking(screens_)) {
    const int blinkMs = millisecondsUntil(secondsToBlinkChange(now));
    timeoutMs = timeoutMs < 0 ? blinkMs : std::min(timeoutMs, blinkMs);
  }
  struct pollfd fds[2] = {{fileno(curses_->input), POLLIN, 0}, {signals_.wakeFd(), POLLIN, 0}};
  const int ready = poll(fds, 2, timeoutMs);
  if (ready > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))) {
    throw ProgramEnd{128 + SIGHUP, "tarvos: the terminal went away", true};
  }
  const bool inputReady = ready > 0 && (fds[0].revents & POLLIN);
  if (serviceInput()) {
    emptyWakes_ = 0;
  } else if (inputReady && ++emptyWakes_ > kEmptyWakeLimit) {
    throw ProgramEnd{128 + SIGHUP, "tarvos: the terminal went away", true};
  }
}

std::optional<Key> TerminalFrontend::pollKey() {
  serviceInput();
  if (tooSmall_) return std::nullopt;
  return buffer_.pop();
}

Key TerminalFrontend::waitKey() {
  serviceInput();
  waitingForKey_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{waitingForKey_};
  for (;;) {
    present();
    if (!tooSmall_) {
      if (auto key = buffer_.pop()) return *key;
    }
    waitForActivity(std::nullopt);
  }
}

void TerminalFrontend::pause(double seconds) { pauseFor(seconds, false); }

double TerminalFrontend::pauseUntilKeyTyped(double seconds) { return pauseFor(seconds, true); }

double TerminalFrontend::pauseFor(double seconds, bool untilKey) {
  serviceInput();
  if (!(seconds > 0)) return 0;
  // The wait stands still while the window is too small to show the game: only the time
  // of waits that began with the game in sight counts, and a resize wakes every wait.
  double left = seconds;
  for (;;) {
    present();
    if (left <= 0) return 0;
    if (untilKey && !tooSmall_ && !buffer_.empty()) return left;
    const bool inSight = !tooSmall_;
    const double start = steadySeconds();
    waitForActivity(start + left);
    if (inSight) left -= steadySeconds() - start;
  }
}

void TerminalFrontend::showBeforeTheEnd(double seconds) {
  if (!curses_->screen) return;
  present();
  // A signal cuts the sleep short; the rest is slept all the same.
  const double until = steadySeconds() + seconds;
  for (double left = seconds; left > 0; left = until - steadySeconds()) {
    const auto whole = static_cast<time_t>(left);
    struct timespec wait {whole, static_cast<long>((left - static_cast<double>(whole)) * 1e9)};
    nanosleep(&wait, nullptr);
  }
}

DateTime TerminalFrontend::now() { return localDateTime(); }

void TerminalFrontend::tone(double frequencyHz, double durationSeconds) {
  if (options_.audio) options_.audio->tone(frequencyHz, durationSeconds);
}

void TerminalFrontend::rest(double durationSeconds) {
  if (options_.audio) options_.audio->rest(durationSeconds);
}

void TerminalFrontend::beep() {
  if (options_.audio) {
    options_.audio->beep();
  } else if (curses_->screen) {
    ::beep();
  }
}

std::unique_ptr<Frontend> createTerminalFrontend(Screens& screens, std::string& error, NoticeTranslation translate) {
  TerminalOptions options;
  options.translate = std::move(translate);
  // Opened before the terminal is taken over: a sound library may still talk on stderr.
  // Without a sound device the tones stay silent and the beep rings the terminal's bell.
  std::unique_ptr<Sound> audio = openAudioOutput();
  if (!dynamic_cast<SilentSound*>(audio.get())) options.audio = std::move(audio);
  return TerminalFrontend::open(screens, std::move(options), error);
}

}  // namespace tarvos
