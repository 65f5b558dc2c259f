// terminal_frame.h: what the terminal shows of the two screens, cell by cell, and the
// bookkeeping that sends only the cells that changed.
#pragma once

#include <array>
#include <cstdint>

#include "platform/screens.h"

namespace tarvos {

// One terminal cell: a Unicode character in a foreground colour (0..15) on a background
// colour (0..7), the colour numbers of the old screen.
struct TerminalCell {
  char32_t glyph = U' ';
  uint8_t foreground = 7;
  uint8_t background = 0;
  friend bool operator==(const TerminalCell&, const TerminalCell&) = default;
};

inline constexpr int kFrameCells = kScreenLines * kScreenColumns;
using TerminalFrame = std::array<TerminalCell, kFrameCells>;

// A blank shows only its background; its foreground is this mark, so that a colour change
// nobody can see is no change, and the writer may keep whatever foreground it has set.
inline constexpr uint8_t kAnyForeground = 0xFF;

// The program blinks the characters itself, at the rate of every front end
// (platform/real_time.h): whether a terminal honours the blink attribute cannot be told from
// its description, and this way every terminal shows the same.

// One cell of the text screen; a blinking cell in its hidden phase shows only its background.
TerminalCell textCellPicture(Cell cell, bool blinkVisible);

// One 8 × 14 cell of the graphics screen. A character written there is shown as itself; a
// cell with drawing becomes a full block when every pixel is drawn, else a braille
// character whose 2 × 4 dots mark the parts that hold drawing, in the colour that covers
// most of the cell.
TerminalCell graphicsCellPicture(const GraphicsScreen& screen, int row, int column);

// The picture of the screen now shown (text or graphics).
TerminalFrame composeFrame(const Screens& screens, bool blinkVisible);

// True when the shown screen has characters that blink, so the picture changes by itself.
bool hasVisibleBlinking(const Screens& screens);

// Receives the cells that must be written to the terminal.
class CellSink {
 public:
  virtual ~CellSink() = default;
  virtual void put(int row, int column, const TerminalCell& cell) = 0;
};

// Our copy of what the terminal shows. update() sends only the cells that differ.
class ShownFrame {
 public:
  // Sends every cell of next that the terminal does not show yet; returns how many.
  int update(const TerminalFrame& next, CellSink& sink);
  // The terminal's contents are unknown (cleared, resized): the next update sends all.
  void forget() { known_ = false; }
  // The terminal shows this picture now (cleared to blanks, say).
  void assume(const TerminalFrame& shown) {
    cells_ = shown;
    known_ = true;
  }
  bool known() const { return known_; }

 private:
  TerminalFrame cells_{};
  bool known_ = false;
};

}  // namespace tarvos
