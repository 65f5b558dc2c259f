// The attribute byte of a text cell, made from colours and taken apart again: the dumps,
// the front ends and the board's terrain codes all rely on its layout.
#include <gtest/gtest.h>

#include "platform/colours.h"

namespace tarvos {
namespace {

TEST(Colours, AnAttributeHoldsForegroundBackgroundAndBlinking) {
  struct Case {
    int foreground;
    int background;
    uint8_t attribute;
    int shownForeground;
    int shownBackground;
    bool blinks;
  };
  const Case cases[] = {
      {kLightGrey, kBlack, 0x07, kLightGrey, kBlack, false},  // a cleared screen
      {kYellow, kDarkBlue, 0x1E, kYellow, kDarkBlue, false},
      {blinking(kWhite), kDarkRed, 0xCF, kWhite, kDarkRed, true},  // a won battle
      {blinking(kBlack), kBlack, 0x80, kBlack, kBlack, true},
      // A light background is shown as its dark half: the byte has three bits for it.
      {kBlack, kWhite, 0x70, kBlack, kLightGrey, false},
  };
  for (const Case& c : cases) {
    const uint8_t attribute = makeAttribute(c.foreground, c.background);
    EXPECT_EQ(attribute, c.attribute) << c.foreground << " on " << c.background;
    EXPECT_EQ(foregroundOf(attribute), c.shownForeground);
    EXPECT_EQ(backgroundOf(attribute), c.shownBackground);
    EXPECT_EQ(isBlinking(attribute), c.blinks);
  }
  // A terrain code is the attribute of its field: light red on black is the red capital.
  EXPECT_EQ(makeAttribute(kLightRed), 12);
}

}  // namespace
}  // namespace tarvos
