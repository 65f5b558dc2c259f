// drawing.cpp: the drawing-string interpreter and the line and fill operations.
#include "screen/drawing.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "screen/command_reader.h"

namespace tarvos {
namespace {

// Walks a line pixel by pixel, both end points included, and hands each point to plot.
template <typename Plot>
void walkLine(int x1, int y1, int x2, int y2, Plot plot) {
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int stepX = x1 < x2 ? 1 : -1;
  const int stepY = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    plot(x1, y1);
    if (x1 == x2 && y1 == y2) return;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x1 += stepX;
    }
    if (twice <= dx) {
      error += dx;
      y1 += stepY;
    }
  }
}

void plainLine(GraphicsScreen& screen, int x1, int y1, int x2, int y2, uint8_t colour) {
  walkLine(x1, y1, x2, y2, [&](int x, int y) { screen.setPixel(x, y, colour); });
}

}  // namespace

void drawCommands(GraphicsScreen& screen, std::string_view commands) {
  CommandReader reader(commands);
  auto& pen = screen.pen();
  bool blind = false;     // B: move without drawing
  bool returning = false; // N: draw, then go back
  while (!reader.atEnd()) {
    const char command = reader.letter();
    int targetX = pen.x;
    int targetY = pen.y;
    bool move = true;
    switch (command) {
      case 'B': blind = true; continue;
      case 'N': returning = true; continue;
      case 'C': pen.colour = static_cast<uint8_t>(reader.signedNumber(0) & 15); move = false; break;
      case 'U': targetY -= reader.signedNumber(1); break;
      case 'D': targetY += reader.signedNumber(1); break;
      case 'L': targetX -= reader.signedNumber(1); break;
      case 'R': targetX += reader.signedNumber(1); break;
      case 'E': { const int n = reader.signedNumber(1); targetX += n; targetY -= n; break; }
      case 'F': { const int n = reader.signedNumber(1); targetX += n; targetY += n; break; }
      case 'G': { const int n = reader.signedNumber(1); targetX -= n; targetY += n; break; }
      case 'H': { const int n = reader.signedNumber(1); targetX -= n; targetY -= n; break; }
      case 'M': {
        // A sign before x makes the move relative, as in the old language; the game's own
        // strings always give x without a sign, and y may be negative.
        const bool relative = reader.signFollows();
        const int x = reader.signedNumber(0);
        reader.comma();
        const int y = reader.signedNumber(0);
        if (relative) {
          targetX += x;
          targetY += y;
        } else {
          targetX = x;
          targetY = y;
        }
        break;
      }
      default: move = false; break;  // letters the game never writes are passed over
    }
    if (!move) continue;
    if (!blind) plainLine(screen, pen.x, pen.y, targetX, targetY, pen.colour);
    if (!returning) {
      pen.x = targetX;
      pen.y = targetY;
    }
    blind = false;
    returning = false;
  }
}

void drawLine(GraphicsScreen& screen, int x1, int y1, int x2, int y2, uint8_t colour, bool box,
              uint16_t dashPattern) {
  int bit = 15;  // the pattern runs on from one side of a box to the next
  auto plot = [&](int x, int y) {
    if (dashPattern & (1u << bit)) screen.setPixel(x, y, colour);
    bit = bit == 0 ? 15 : bit - 1;
  };
  if (!box) {
    walkLine(x1, y1, x2, y2, plot);
    return;
  }
  walkLine(x1, y1, x2, y1, plot);
  walkLine(x2, y1, x2, y2, plot);
  walkLine(x2, y2, x1, y2, plot);
  walkLine(x1, y2, x1, y1, plot);
}

void floodFill(GraphicsScreen& screen, int x, int y, uint8_t fillColour, uint8_t borderColour) {
  floodFillWithin(screen, x, y, fillColour, borderColour, {0, 0, kGraphicsWidth - 1, kGraphicsHeight - 1});
}

bool floodFillWithin(GraphicsScreen& screen, int x, int y, uint8_t fillColour, uint8_t borderColour, PixelBox box) {
  box.left = std::max(box.left, 0);
  box.top = std::max(box.top, 0);
  box.right = std::min(box.right, kGraphicsWidth - 1);
  box.bottom = std::min(box.bottom, kGraphicsHeight - 1);
  auto inBox = [&](int px, int py) { return px >= box.left && px <= box.right && py >= box.top && py <= box.bottom; };
  auto onScreen = [](int px, int py) { return px >= 0 && py >= 0 && px < kGraphicsWidth && py < kGraphicsHeight; };
  if (!inBox(x, y) || screen.pixel(x, y) == borderColour) return false;
  const auto width = static_cast<size_t>(box.right - box.left + 1);
  auto index = [&](int px, int py) { return static_cast<size_t>(py - box.top) * width + static_cast<size_t>(px - box.left); };
  std::vector<bool> seen(width * static_cast<size_t>(box.bottom - box.top + 1), false);
  std::vector<std::pair<int, int>> area;
  std::vector<std::pair<int, int>> pending{{x, y}};
  seen[index(x, y)] = true;
  while (!pending.empty()) {
    const auto [px, py] = pending.back();
    pending.pop_back();
    area.emplace_back(px, py);
    const int neighbours[4][2] = {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}};
    for (const auto& [nx, ny] : neighbours) {
      if (!onScreen(nx, ny) || screen.pixel(nx, ny) == borderColour) continue;
      if (!inBox(nx, ny)) return false;  // the area runs out of the box: not closed in
      if (seen[index(nx, ny)]) continue;
      seen[index(nx, ny)] = true;
      pending.emplace_back(nx, ny);
    }
  }
  for (const auto& [px, py] : area) screen.setPixel(px, py, fillColour);
  return true;
}

}  // namespace tarvos
