// The listing of world and save files: which names it shows, and in what form.
#include "screen/file_listing.h"

#include <gtest/gtest.h>

#include "support/test_bed.h"

namespace tarvos::testing {
namespace {

// Only names that the players can type back, plainly or in double quotes, are listed: a
// longer name shown cut to 8 letters, or a name with blanks at its end, would find nothing.
TEST(FileListing, ShowsOnlyNamesThatCanBeTypedBack) {
  TestBed bed;
  for (const char* name : {"first.tvr", "12345678.tvr", "a,b.tvr", " ab.tvr", "LongerName12.tvr", "ab .tvr",
                           "\"x.tvr", "neunzeich.tvr", "welt.sps"}) {
    bed.files.put(name, "x");
  }
  bed.screens.text.locate(1, 1);
  EXPECT_EQ(printFileListing(bed.game, "tvr"), 4);
  EXPECT_EQ(bed.lineText(1), " AB     .TVR      12345678.TVR      A,B     .TVR      FIRST   .TVR");
  EXPECT_EQ(bed.lineText(2), " 1000000 Bytes free");
}

}  // namespace
}  // namespace tarvos::testing
