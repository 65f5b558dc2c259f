// The picture in the window: a whole factor of the monitor's shape, centred on black.
#if TARVOS_HAVE_WINDOW
#include <gtest/gtest.h>

#include "platform/window/window_layout.h"

namespace tarvos {
namespace {

TEST(WindowLayout, PictureFillsTheWindowByAWholeFactorWithBlackBorders) {
  const struct {
    int width, height;
    bool square;
    PictureRect expected;
  } cases[] = {
      {1280, 960, false, {0, 0, 1280, 960}},      // the window as opened: 4:3 at factor 2
      {1280, 700, true, {0, 0, 1280, 700}},       // square pixels at factor 2
      {1920, 1080, false, {320, 60, 1280, 960}},  // full HD: factor 2, borders all round
      {1920, 1080, true, {0, 15, 1920, 1050}},    // square pixels: factor 3
      {1000, 1000, false, {180, 260, 640, 480}},  // between factors: the smaller one
      {2000, 600, false, {680, 60, 640, 480}},
      {320, 240, false, {0, 0, 320, 240}},        // smaller than factor 1: shrunk, same shape
      {320, 100, false, {93, 0, 133, 100}},
      {0, 0, false, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fitPicture(c.width, c.height, c.square), c.expected) << c.width << "x" << c.height;
  }
}

// Stretching 350 lines to 960 gives every line two or three window lines, in order,
// without gaps, covering the picture exactly.
TEST(WindowLayout, EveryPictureLineGetsItsShareOfTheWindow) {
  const struct {
    int count, offset, size, fewest, most;
  } cases[] = {
      {350, 0, 960, 2, 3},
      {350, 60, 960, 2, 3},
      {640, 320, 1280, 2, 2},
      {350, 0, 350, 1, 1},
      {640, 0, 320, 0, 1},
  };
  for (const auto& c : cases) {
    const std::vector<int> starts = pixelStarts(c.count, c.offset, c.size);
    ASSERT_EQ(starts.size(), static_cast<size_t>(c.count) + 1);
    EXPECT_EQ(starts.front(), c.offset);
    EXPECT_EQ(starts.back(), c.offset + c.size);
    for (int p = 0; p < c.count; ++p) {
      const int span = starts[p + 1] - starts[p];
      EXPECT_GE(span, c.fewest) << c.size << " at " << p;
      EXPECT_LE(span, c.most) << c.size << " at " << p;
      // The window pixels of p are those whose nearest picture pixel is p.
      for (int i = starts[p]; i < starts[p + 1]; ++i) {
        EXPECT_EQ((i - c.offset) * c.count / c.size, p) << c.size << " window pixel " << i;
      }
    }
  }
}

TEST(WindowLayout, NewWindowsStartAtFactorTwoUnlessTheDesktopIsSmaller) {
  EXPECT_EQ(startScale(0, 1920, 1040, false), 2);
  EXPECT_EQ(startScale(0, 1366, 740, false), 1);  // 960 lines do not fit
  EXPECT_EQ(startScale(0, 1366, 740, true), 2);   // 700 do
  EXPECT_EQ(startScale(0, 600, 400, false), 1);
  EXPECT_EQ(startScale(3, 1366, 740, false), 3);  // asked for: as asked
}

}  // namespace
}  // namespace tarvos
#endif
