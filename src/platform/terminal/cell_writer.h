// cell_writer.h: the bytes for the cells of a terminal of 256 or of direct colours, written
// by the program itself: each colour is sent only when it changes, the cursor moves only
// where the next cell is not the next one along, and nothing is reset between two pictures.
#pragma once

#include <optional>
#include <string>

#include "platform/terminal/terminal_colours.h"
#include "platform/terminal/terminal_frame.h"

namespace tarvos {

class CellWriter final : public CellSink {
 public:
  // depth is Nearest256 or Direct. The cells of the game's 80 × 25 screen stand at
  // the origin (0-based) of a terminal of the given width.
  explicit CellWriter(ColourDepth depth) : depth_(depth) {}

  void placeAt(int originLine, int originColumn, int terminalColumns);
  void put(int row, int column, const TerminalCell& cell) override;
  // Moves the terminal's cursor to a cell of the game's screen.
  void moveCursor(int row, int column);
  // Clears the whole terminal to the screen's normal blank, light grey on black.
  void clearTerminal();
  // What the terminal's colours and cursor are is no longer known (somebody else wrote).
  void forget();
  // The bytes written since the last call.
  std::string take();

 private:
  // "38;5;n", "48;2;r;g;b" and so on for an old screen's colour.
  std::string colourParameters(bool background, uint8_t colour) const;
  void setColours(uint8_t foreground, uint8_t background);

  ColourDepth depth_;
  int originLine_ = 0;
  int originColumn_ = 0;
  int terminalColumns_ = kScreenColumns;
  std::string bytes_;
  std::optional<int> cursorLine_;  // in the terminal, 0-based; nothing: not known
  int cursorColumn_ = 0;
  std::optional<uint8_t> foreground_;  // the colours the terminal has set now
  std::optional<uint8_t> background_;
};

}  // namespace tarvos
