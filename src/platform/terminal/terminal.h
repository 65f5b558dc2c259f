// terminal.h: the front end for a text terminal (ncursesw). It shows the text screen cell
// by cell, the graphics screen in block and braille characters, reads the keys as the old
// keyboard gave them, keeps the blinking going and gives the terminal back on every way out.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/frontend.h"
#include "platform/key_queue.h"
#include "platform/signal_watch.h"
#include "platform/terminal/cell_writer.h"
#include "platform/terminal/terminal_colours.h"
#include "platform/terminal/terminal_frame.h"
#include "platform/terminal/terminal_size.h"

namespace tarvos {

struct TerminalOptions {
  int inputFd = 0;
  int outputFd = 1;
  std::string terminalType;      // empty: $TERM
  std::optional<std::string> colourTerm;  // what the terminal says of its colours; nothing: $COLORTERM
  std::unique_ptr<Sound> audio;  // plays tones and rests; none: they are silent
  NoticeTranslation translate;   // the players' edition of the terminal's own notices
};

class TerminalFrontend final : public Frontend {
 public:
  // Opens the terminal; on failure returns nothing and says why in error.
  static std::unique_ptr<TerminalFrontend> open(Screens& screens, TerminalOptions options, std::string& error);
  ~TerminalFrontend() override;

  // Keyboard
  std::optional<Key> pollKey() override;
  Key waitKey() override;
  // Clock
  DateTime now() override;
  void pause(double seconds) override;
  double pauseUntilKeyTyped(double seconds) override;
  // Sound
  void tone(double frequencyHz, double durationSeconds) override;
  void rest(double durationSeconds) override;
  void beep() override;

  void shutdown() override;
  void setTitle(const std::string& title) override;
  void showBeforeTheEnd(double seconds) override;

  // Brings the terminal up to date with the screens. Blocking calls do this themselves.
  void present();
  // Forgets what the terminal shows: the next present() writes the whole screen again.
  void repaintAll();
  ColourDepth colourDepth() const { return depth_; }
  bool tooSmall() const { return tooSmall_; }

 private:
  struct Curses;
  TerminalFrontend(Screens& screens, TerminalOptions options);
  bool start(std::string& error);

  // Reads what has arrived (keys, a resize, a signal) without waiting; true if the
  // terminal sent anything.
  bool serviceInput();
  bool readKeys();
  // Blocks until input, a signal, the deadline (steady seconds) or the next blink change.
  void waitForActivity(std::optional<double> deadline);
  // Waits the given time, or (untilKey) until a key is buffered; returns the time left.
  double pauseFor(double seconds, bool untilKey);
  void handleResize();
  void showTooSmallNotice();
  short pairFor(uint8_t foreground, uint8_t background, unsigned& attributes);
  // present() for a terminal whose cells the program writes itself.
  void presentWritten(const TerminalFrame& frame, bool cursorWanted, int line, int column);

  Screens& screens_;
  TerminalOptions options_;
  std::unique_ptr<Curses> curses_;
  SignalWatch signals_;
  ColourDepth depth_ = ColourDepth::None;
  PairTable pairs_{0};
  std::unique_ptr<CellWriter> writer_;  // none: curses writes the cells
  bool clearsToBlack_ = false;          // clearing fills in the background colour set
  int originLine_ = 0;                  // where the game's screen starts in the terminal
  int originColumn_ = 0;
  ShownFrame shown_;
  KeyQueue buffer_{*this};
  bool tooSmall_ = false;
  bool waitingForKey_ = false;
  bool cursorShown_ = false;
  int cursorLine_ = 0;
  int cursorColumn_ = 0;
  int emptyWakes_ = 0;
};

// Opens the terminal the program runs in; on failure returns nothing and says why in error.
std::unique_ptr<Frontend> createTerminalFrontend(Screens& screens, std::string& error,
                                                 NoticeTranslation translate = {});

}  // namespace tarvos
