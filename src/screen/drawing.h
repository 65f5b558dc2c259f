// drawing.h: the pen-drawing command strings, lines, boxes and flood fill of the pictures.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/screens.h"

namespace tarvos {

// Interprets a drawing string (C U D L R E F G H M, with the B and N prefixes) from where
// the previous string left the pen.
void drawCommands(GraphicsScreen& screen, std::string_view commands);

// A straight line with both end points, or with box the outline of the rectangle; the
// dash pattern is walked from its highest bit along the pixels (1: set, 0: left alone).
void drawLine(GraphicsScreen& screen, int x1, int y1, int x2, int y2, uint8_t colour, bool box = false,
              uint16_t dashPattern = 0xFFFF);

// Fills the area around (x, y) bounded by the border colour; the screen's edges bound it too.
void floodFill(GraphicsScreen& screen, int x, int y, uint8_t fillColour, uint8_t borderColour);

// Pixels from (left, top) to (right, bottom), both included.
struct PixelBox {
  int left;
  int top;
  int right;
  int bottom;
};

// The same, but only when the area stays within the box: an area that reaches beyond it
// is not closed in by the border and is left as it is. Returns whether it was filled.
bool floodFillWithin(GraphicsScreen& screen, int x, int y, uint8_t fillColour, uint8_t borderColour, PixelBox box);

}  // namespace tarvos
