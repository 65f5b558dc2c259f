// screens.h: the two screens of the old machine, held in memory: the 80 × 25 colour text
// screen and the 640 × 350 graphics screen. Front ends show them; the game writes them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/colours.h"

namespace tarvos {

inline constexpr int kScreenLines = 25;
inline constexpr int kScreenColumns = 80;

struct Cell {
  uint8_t character = 32;
  uint8_t attribute = makeAttribute(kLightGrey);
  friend bool operator==(const Cell&, const Cell&) = default;
};

// Printing with a cursor and a current colour, shared by both screens: text runs from the
// cursor, wraps at column 80, and a line end on line 25 scrolls the screen up one line.
// Positions are line 1..25 and column 1..80.
class TextSurface {
 public:
  virtual ~TextSurface() = default;

  void locate(int line, int column);
  int cursorLine() const { return line_; }
  int cursorColumn() const { return column_ > kScreenColumns ? kScreenColumns : column_; }
  void setColour(int foreground, int background = kBlack);
  uint8_t currentAttribute() const { return makeAttribute(foreground_, background_); }
  int foreground() const { return foreground_; }
  int background() const { return background_; }

  // Prints code page 437 text at the cursor, without a line end.
  void print(std::string_view text);
  // Prints the text and ends the line.
  void printLine(std::string_view text = {});
  // The same from a position.
  void printAt(int line, int column, std::string_view text) {
    locate(line, column);
    print(text);
  }
  void printLineAt(int line, int column, std::string_view text) {
    locate(line, column);
    printLine(text);
  }
  void newLine();
  // One character at the cursor; backspace support for line input.
  void putCharacter(uint8_t character);
  void backspace();

  virtual void clear() = 0;

 protected:
  virtual void writeCell(int row, int column, uint8_t character, uint8_t attribute) = 0;
  // The characters from the cell on along its line, all in one attribute; the text stays
  // within the line.
  virtual void writeCells(int row, int column, std::string_view characters, uint8_t attribute);
  virtual void scrollUp() = 0;
  void homeCursor() {
    line_ = 1;
    column_ = 1;
  }

 private:
  int line_ = 1;
  int column_ = 1;  // 81 means the next character wraps first
  int foreground_ = kLightGrey;
  int background_ = kBlack;
};

class TextScreen final : public TextSurface {
 public:
  TextScreen() { cells_.fill(Cell{}); }

  // Clears every cell to a blank in the current colour and homes the cursor.
  void clear() override;

  // Direct cell access, rows 0..24 and columns 0..79.
  Cell cell(int row, int column) const { return cells_[index(row, column)]; }
  void setCell(int row, int column, Cell value);
  uint8_t characterAt(int row, int column) const { return cell(row, column).character; }
  uint8_t attributeAt(int row, int column) const { return cell(row, column).attribute; }

  const std::array<Cell, kScreenLines * kScreenColumns>& cells() const { return cells_; }
  // For a screen nobody sees: text printed from now on onto the lines from `line` down is
  // dropped, and those cells keep what they had; cells set directly are kept everywhere.
  void dropPrintedTextFrom(int line) { firstDroppedRow_ = line - 1; }
  // How often printing has scrolled the screen up: a scroll brings the cells from below up.
  uint64_t scrolls() const { return scrolls_; }
  // Rises with every change, so a front end can tell whether it must redraw.
  uint64_t revision() const { return revision_; }
  // Takes back everything of an earlier copy (cells, cursor, colour) as a new change.
  void restore(const TextScreen& earlier);

 protected:
  void writeCell(int row, int column, uint8_t character, uint8_t attribute) override;
  void writeCells(int row, int column, std::string_view characters, uint8_t attribute) override;
  void scrollUp() override;

 private:
  static int index(int row, int column) { return row * kScreenColumns + column; }
  std::array<Cell, kScreenLines * kScreenColumns> cells_;
  uint64_t revision_ = 0;
  int firstDroppedRow_ = kScreenLines;
  uint64_t scrolls_ = 0;
};

inline constexpr int kGraphicsWidth = 640;
inline constexpr int kGraphicsHeight = 350;
inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 14;

// The 8 × 14 glyphs of the 256 characters: bit 7 of row y is the left pixel.
class Font {
 public:
  virtual ~Font() = default;
  virtual uint8_t row(uint8_t character, int y) const = 0;
};

// The graphics screen: one picture of 640 × 350 pixels of the 16 colours. A character
// written onto it replaces its whole 8 × 14 cell at that moment, its glyph on colour 0, and
// later drawing goes over it, as on the graphics card. The characters are also kept by
// cell, for a front end that shows them as characters.
class GraphicsScreen final : public TextSurface {
 public:
  struct TextCell {
    uint8_t character = 0;
    uint8_t colour = 0;
    bool used = false;
    friend bool operator==(const TextCell&, const TextCell&) = default;
  };

  GraphicsScreen() { clear(); }

  // The glyphs that written characters are drawn with; without a font a character only
  // clears its cell. The font must outlive the screen's use.
  void setFont(const Font* font) { font_ = font; }

  void clear() override;
  void setPixel(int x, int y, uint8_t colour) {
    if (x < 0 || y < 0 || x >= kGraphicsWidth || y >= kGraphicsHeight) return;
    pixels_[y * kGraphicsWidth + x] = colour;
    ++revision_;
  }
  uint8_t pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= kGraphicsWidth || y >= kGraphicsHeight) return 0;
    return pixels_[y * kGraphicsWidth + x];
  }
  TextCell textCell(int row, int column) const { return text_[row * kScreenColumns + column]; }
  const std::array<uint8_t, kGraphicsWidth * kGraphicsHeight>& pixels() const { return pixels_; }
  uint64_t revision() const { return revision_; }

  // The pen of the drawing strings: its position may lie off the screen.
  struct Pen {
    int x = 0;
    int y = 0;
    uint8_t colour = kWhite;
  };
  Pen& pen() { return pen_; }
  const Pen& pen() const { return pen_; }
  // Takes back everything of an earlier copy (picture, characters, cursor, pen) as a new change.
  void restore(const GraphicsScreen& earlier);

 protected:
  void writeCell(int row, int column, uint8_t character, uint8_t attribute) override;
  void scrollUp() override;

 private:
  std::array<uint8_t, kGraphicsWidth * kGraphicsHeight> pixels_{};
  std::array<TextCell, kScreenLines * kScreenColumns> text_{};
  Pen pen_;
  uint64_t revision_ = 0;
  const Font* font_ = nullptr;
};

enum class ScreenMode { Text, Graphics };

// Both screens and which of them the monitor shows. Switching to a screen clears it.
class Screens {
 public:
  TextScreen text;
  GraphicsScreen graphics;

  ScreenMode mode() const { return mode_; }
  void showText() {
    mode_ = ScreenMode::Text;
    text.clear();
  }
  void showGraphics() {
    mode_ = ScreenMode::Graphics;
    graphics.clear();
  }
  // The screen that printing and line input go to.
  TextSurface& active() {
    if (mode_ == ScreenMode::Text) return text;
    return graphics;
  }
  // A copy of both screens as they stand, and the way back to it, for a look at something
  // else (a help) that must leave no trace.
  struct Snapshot {
    TextScreen text;
    GraphicsScreen graphics;
    ScreenMode mode = ScreenMode::Text;
  };
  // On the heap: the graphics screen's picture is large.
  std::unique_ptr<Snapshot> snapshot() const { return std::make_unique<Snapshot>(Snapshot{text, graphics, mode_}); }
  void restore(const Snapshot& earlier) {
    text.restore(earlier.text);
    graphics.restore(earlier.graphics);
    mode_ = earlier.mode;
  }

 private:
  ScreenMode mode_ = ScreenMode::Text;
};

}  // namespace tarvos
