// window_layout.cpp: the picture's place and size in the window.
#include "platform/window/window_layout.h"

#include <algorithm>

#include "platform/screens.h"

namespace tarvos {

// Works out in whole pixels how the picture fills the window: startScale picks the factor for a
// new window, fitPicture places the picture in the output, and pixelStarts divides one side of it
// among the picture's pixels. The first two take their height from here, 480 for 4:3 or 350 for
// square pixels, so they agree on the shape.
int pictureHeight(bool squarePixels) { return squarePixels ? kGraphicsHeight : kGraphicsWidth * 3 / 4; }

PictureRect fitPicture(int outputWidth, int outputHeight, bool squarePixels) {
  const int height = pictureHeight(squarePixels);
  PictureRect rect;
  if (outputWidth <= 0 || outputHeight <= 0) return rect;
  // 1920 × 1080 at 4:3 gives min(3, 2) = 2, so 1280 × 960 at x 320, y 60.
  const int factor = std::min(outputWidth / kGraphicsWidth, outputHeight / height);
  if (factor >= 1) {
    rect.width = kGraphicsWidth * factor;
    rect.height = height * factor;
  } else if (outputWidth * height <= outputHeight * kGraphicsWidth) {
    rect.width = outputWidth;
    // A 500 × 480 window gets 500 × 375; max keeps a very flat result from rounding down to 0.
    rect.height = std::max(1, outputWidth * height / kGraphicsWidth);
  } else {
    rect.height = outputHeight;
    rect.width = std::max(1, outputHeight * kGraphicsWidth / height);
  }
  rect.x = (outputWidth - rect.width) / 2;
  rect.y = (outputHeight - rect.height) / 2;
  return rect;
}

std::vector<int> pixelStarts(int count, int offset, int size) {
  std::vector<int> starts(static_cast<size_t>(count) + 1);
  // The first window pixel i with floor(i × count / size) >= p is ceil(p × size / count).
  for (int p = 0; p <= count; ++p) {
    // The product is taken in long long so that it cannot overflow an int. Count 3, size 7, offset
    // 0 gives 0, 3, 5, 7.
    starts[p] = offset + static_cast<int>((static_cast<long long>(p) * size + count - 1) / count);
  }
  return starts;
}

int startScale(int requested, int usableWidth, int usableHeight, bool squarePixels) {
  if (requested >= 1) return requested;
  int scale = 2;
  const int height = pictureHeight(squarePixels);
  while (scale > 1 && (kGraphicsWidth * scale > usableWidth || height * scale > usableHeight)) --scale;
  return scale;
}

}  // namespace tarvos
