// The key wait and the title box.
#include <gtest/gtest.h>

#include "screen/key_wait.h"
#include "support/test_bed.h"

namespace tarvos::testing {
namespace {

TEST(KeyWait, ShowsThePromptAndErasesItAfterTheKey) {
  TestBed bed("x");
  std::string shown;
  uint8_t shownAttribute = 0;
  // The prompt is gone by the time waitForKey returns, so it has to be caught at the moment the
  // wait blocks for a key.
  bed.frontend.onBlock([&] {
    shown = bed.textAt(24, 69, 9);
    shownAttribute = bed.attributeAt(24, 69);
  });
  bed.screens.text.setColour(kYellow, kDarkBlue);
  waitForKey(bed.game);
  EXPECT_EQ(shown, "- taste -");
  EXPECT_EQ(shownAttribute, makeAttribute(kDarkGrey));
  EXPECT_EQ(bed.textAt(24, 69, 10), std::string(10, ' '));
  EXPECT_EQ(bed.screens.text.currentAttribute(), makeAttribute(kLightGrey));
  EXPECT_EQ(bed.frontend.keysLeft(), 0u);
}

TEST(KeyWait, OneKeyTypedAheadIsDiscardedAndTheWaitGoesOn) {
  TestBed bed("y");
  bed.frontend.typeAhead("a");
  waitForKey(bed.game);
  // The script's "y" is used up, so the typed "a" did not end the wait.
  EXPECT_EQ(bed.frontend.keysLeft(), 0u);  // it still waited for the script's key
}

TEST(KeyWait, OfTwoKeysTypedAheadTheSecondEndsTheWait) {
  TestBed bed("y");
  bed.frontend.typeAhead("a");
  bed.frontend.typeAhead("b");
  waitForKey(bed.game);
  // The first key typed ahead is dropped and the second ends the wait, so the script's "y" is left
  // over.
  EXPECT_EQ(bed.frontend.keysLeft(), 1u);
}

TEST(TitleBox, StartsAtTheCursorAndGoesOnAtColumnOne) {
  TestBed bed;
  bed.screens.text.locate(7, 30);
  drawTitleBox(bed.game);
  // Only the top edge follows the cursor. The other two lines start at column 1, so the box joins
  // up only when the cursor stood there before the call.
  EXPECT_EQ(bed.textAt(7, 30, 18), "┌────────────────┐");
  EXPECT_EQ(bed.textAt(8, 1, 18), "│ Tarvos - Realm │");
  EXPECT_EQ(bed.textAt(9, 1, 18), "└────────────────┘");
  EXPECT_EQ(bed.attributeAt(8, 1), makeAttribute(kDarkRed, kBrown));
  EXPECT_EQ(bed.screens.text.currentAttribute(), makeAttribute(kLightGrey));
  EXPECT_EQ(bed.screens.text.cursorLine(), 10);
}

}  // namespace
}  // namespace tarvos::testing
