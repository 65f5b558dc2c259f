// window_layout.h: where the 640 × 350 picture goes in a window of any size.
#pragma once

#include <vector>

namespace tarvos {

struct PictureRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PictureRect&, const PictureRect&) = default;
};

// The monitor showed the 350 lines in the 4:3 shape of the screen, as tall as 480 lines
// of 640; with square pixels the picture keeps its 350 lines.
int pictureHeight(bool squarePixels);

// The picture as large as fits, by a whole factor, centred with black borders around it;
// only a window smaller than the picture at factor 1 shrinks it (keeping its shape).
PictureRect fitPicture(int outputWidth, int outputHeight, bool squarePixels);

// Where each of count picture pixels begins along a window span of size pixels from
// offset, nearest pixel: window pixel offset + i shows picture pixel floor(i × count /
// size). count + 1 values; the last is offset + size.
std::vector<int> pixelStarts(int count, int offset, int size);

// The factor for a new window: the one asked for, or 2 when none was asked for, reduced
// until the window fits the usable part of the desktop (never below 1).
int startScale(int requested, int usableWidth, int usableHeight, bool squarePixels);

}  // namespace tarvos
