// landscape_editor.cpp: the editor's opening screen and painting the landscape with the cursor.
#include "editor/landscape_editor.h"

#include <optional>

#include "platform/cp437.h"
#include "screen/board.h"
#include "screen/key_wait.h"

namespace tarvos {
namespace {

// Shows the editor's opening text and then lets the user paint the landscape, with the board on
// the screen as the working copy. Each pass of the loop takes a key, clears the cursor mark,
// moves, draws the mark again and paints if the key names a terrain. Only when "0" ends the loop
// is the finished board read back as terrain.
constexpr uint8_t kCursorAttribute = makeAttribute(kLightGrey);

void showLandscapeScreen(Game& game) {
  TextScreen& screen = game.text();
  screen.setColour(kLightGrey, kBlack);
  screen.clear();
  screen.setColour(kYellow, kBlack);
  screen.printLineAt(1, 1, game.tr("Tarvosreich erschaffen :"));
  drawBoardFrame(game);

  screen.setColour(kLightGrey, kBlack);
  screen.printAt(20, 10, game.tr("w = Wald           g = Gebirge                "));
  screen.setColour(kWhite, kBlack);
  // Continues the row begun by the call before it, so that one row can carry two colours; the
  // blanks in the texts set the columns.
  screen.printLine(game.tr(" (0 = Ende)"));
  screen.setColour(kLightGrey, kBlack);
  screen.printAt(21, 10, game.tr("r = rote Stadt     b = blaue Stadt"));
  screen.setColour(kCyan, kBlack);
  screen.printLine(game.tr("             Cursorsteuerung:"));
  screen.setColour(kLightGrey, kBlack);
  screen.printAt(22, 10, game.tr("- = rote Hauptst.  + = blaue Hauptst."));
  screen.setColour(kCyan, kBlack);
  screen.printLine("          8 - 4 - 2 - 6");
  screen.setColour(kLightCyan, kBlack);
  screen.printAt(23, 10, game.tr("löschen : drüberfahren !"));
  screen.setColour(kCyan, kBlack);
  screen.print(game.tr("                       (Num Lock umschalten)"));
  screen.setColour(kLightGrey, kBlack);
}

// Only these exact characters paint. Digits and a capital "W" give nothing, which the caller takes
// as no painting.
std::optional<int16_t> paintCodeOf(const Key& key) {
  if (key == "w") return terrain::kForest;
  if (key == "g") return terrain::kMountain;
  if (key == "r") return terrain::kRedCity;
  if (key == "b") return terrain::kBlueCity;
  if (key == "-") return terrain::kRedCapital;
  if (key == "+") return terrain::kBlueCapital;
  return std::nullopt;
}

}  // namespace

void showEditorIntro(Game& game) {
  TextScreen& screen = game.text();
  screen.clear();
  screen.setColour(kWhite, kDarkRed);
  screen.printLineAt(5, 20, " User - Genesis - Routine ");
  screen.setColour(kYellow, kBlack);
  screen.printLine();
  screen.printLine(game.tr("In dieser Routine erschaffen Sie sich eine neue Tarvosreich , neue"));
  screen.printLine(game.tr("Armeen , Städte und deren Geschichte !"));
  screen.printLine();
  screen.printLine(game.tr("Es wird in folgenden Schritten verfahren :"));
  screen.printLine();
  screen.printLine(game.tr("      - Tarvosreich erschaffen"));
  screen.printLine(game.tr("      - Armeen bestimmen"));
  screen.printLine(game.tr("      - Armeen positionieren"));
  screen.printLine(game.tr("      - Story schreiben (max. 18 Zeilen !)"));
  waitForKey(game);
}

void editLandscape(Game& game) {
  showLandscapeScreen(game);
  const HelpTopicWhile landscape(game, HelpTopic::Landscape);
  int row = kFirstRow;
  int column = kFirstColumn;
  for (;;) {
    const Key key = withArrowsAsDigits(game.platform.keyboard.waitKey());
    // The cursor mark is a dot like the grid's; taking it away leaves open land. A painted
    // field under the cursor already shows the mark, so driving over terrain erases it.
    clearGridDotAt(game, row, column);
    // At most one of the four tests fits a key, and at the edge none does: "8" on kFirstRow leaves
    // the cursor where it is.
    if (key == "8" && row > kFirstRow) --row;
    if (key == "2" && row < kLastRow) ++row;
    if (key == "4" && column > kFirstColumn) --column;
    if (key == "6" && column < kLastColumn) ++column;
    const std::optional<int16_t> paintCode = paintCodeOf(key);
    // Leaves before the mark is drawn again, so "0" puts no new mark on the board.
    if (key == "0") break;
    // The mark goes down first and the terrain over it; the other way round it would overwrite the
    // field just painted. What stood there is not saved: after "w", a key without a meaning lays
    // the mark over the forest.
    setField(game, row, column, glyph::kGridDot, kCursorAttribute);
    if (paintCode) setLand(game, row, column, *paintCode);
  }
  clearGridDotAt(game, row, column);
  game.text().setColour(kLightGrey, kBlack);
  // Comes after the mark is cleared, since it takes the landscape from what the board holds.
  readTerrainFromBoard(game);
}

}  // namespace tarvos
