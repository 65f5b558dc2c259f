// The start-up screens: the title picture, the intro with its banner, the notice, and how
// the start-up leads through them to the menu.
#include "presentation/title_screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "flow/program.h"
#include "platform/program_end.h"
#include "support/test_bed.h"

namespace tarvos::testing {
namespace {

// The characters written onto the graphics screen at a line and column (from 1), as UTF-8.
std::string graphicsText(const GraphicsScreen& screen, int line, int column, int length) {
  std::string cp;
  for (int c = column; c < column + length; ++c) {
    cp += static_cast<char>(screen.textCell(line - 1, c - 1).character);
  }
  return toUtf8(cp);
}

bool onFrame(int x, int y) {
  const bool onHorizontal = (y == 30 || y == 260) && x >= 80 && x <= 480;
  const bool onVertical = (x == 80 || x == 480) && y >= 30 && y <= 260;
  return onHorizontal || onVertical;
}

// A screen as it stood while the program waited for a key.
struct Snapshot {
  ScreenMode mode = ScreenMode::Text;
  TextScreen text;
  double elapsedSeconds = 0;

  std::string line(int number) const { return screenLine(text, number); }
  uint8_t attribute(int line, int column) const { return text.attributeAt(line - 1, column - 1); }
};

void recordEveryWait(TestBed& bed, std::vector<Snapshot>& snapshots) {
  bed.frontend.onBlock([&bed, &snapshots] {
    snapshots.push_back({bed.screens.mode(), bed.screens.text, bed.frontend.elapsedSeconds()});
  });
}

TEST(TitlePicture, FrameBrainAndTextsAndNothingElse) {
  TestBed bed;
  showTitlePicture(bed.game);
  const GraphicsScreen& screen = bed.screens.graphics;
  ASSERT_EQ(bed.screens.mode(), ScreenMode::Graphics);

  int left = kGraphicsWidth, right = -1, top = kGraphicsHeight, bottom = -1;
  for (int y = 0; y < kGraphicsHeight; ++y) {
    for (int x = 0; x < kGraphicsWidth; ++x) {
      const uint8_t colour = screen.pixel(x, y);
      if (colour == 0) continue;
      if (onFrame(x, y)) {
        EXPECT_EQ(colour, 1) << x << "," << y;
        continue;
      }
      ASSERT_EQ(colour, 9) << "stray pixel at " << x << "," << y;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // The brain fills its box to the edges: the first outline and the strings at the far
  // right and bottom are all there.
  EXPECT_EQ(left, 200);
  EXPECT_EQ(right, 344);
  EXPECT_EQ(top, 107);
  EXPECT_EQ(bottom, 201);
  EXPECT_EQ(screen.pixel(200, 150), 9);

  // The frame is dashed two on, two off: along the top edge no run is longer than two.
  int run = 0, longestRun = 0, setPixels = 0;
  for (int x = 80; x <= 480; ++x) {
    run = screen.pixel(x, 30) ? run + 1 : 0;
    longestRun = std::max(longestRun, run);
    setPixels += screen.pixel(x, 30) ? 1 : 0;
  }
  EXPECT_EQ(longestRun, 2);
  EXPECT_NEAR(setPixels, 200, 2);

  struct Label {
    int line, column;
    std::string text;
  };
  for (const Label& label : {Label{5, 19, "reality is nothing"}, Label{6, 21, "simulation all"},
                             Label{17, 36, "Moonfield-Labs"}}) {
    const int length = static_cast<int>(label.text.size());
    EXPECT_EQ(graphicsText(screen, label.line, label.column, length), label.text);
    EXPECT_FALSE(screen.textCell(label.line - 1, label.column - 2).used) << label.text;
    EXPECT_FALSE(screen.textCell(label.line - 1, label.column + length - 1).used) << label.text;
    EXPECT_EQ(screen.textCell(label.line - 1, label.column - 1).colour, 15) << label.text;
  }
}

TEST(TitlePicture, StandsTwelveSecondsAndLeavesTypedKeysInTheBuffer) {
  TestBed bed;
  bed.frontend.typeAhead("a");
  bed.frontend.typeAhead("b");
  showTitlePicture(bed.game);
  EXPECT_DOUBLE_EQ(bed.frontend.elapsedSeconds(), 12.0);
  EXPECT_EQ(bed.game.platform.keyboard.pollKey(), Key("a"));
  EXPECT_EQ(bed.game.platform.keyboard.pollKey(), Key("b"));
  EXPECT_EQ(bed.game.platform.keyboard.pollKey(), std::nullopt);
}

// A player who chose a faster pace may skip the picture; the key waits for the intro, whose
// key wait throws it away as before.
TEST(TitlePicture, AtAFasterPaceAKeyEndsIt) {
  for (const Pace pace : {Pace::Fast, Pace::Instant}) {
    TestBed bed;
    bed.game.pace.setPace(pace);
    showTitlePicture(bed.game);
    EXPECT_DOUBLE_EQ(bed.frontend.elapsedSeconds(), 12.0) << "no key: the picture stands";

    TestBed skipped;
    skipped.game.pace.setPace(pace);
    skipped.frontend.typeAhead("a");
    showTitlePicture(skipped.game);
    EXPECT_DOUBLE_EQ(skipped.frontend.elapsedSeconds(), 0.0);
    EXPECT_EQ(skipped.game.platform.keyboard.pollKey(), Key("a"));
  }
}

TEST(IntroScreen, BannerCreditAndVersionInTheirColours) {
  TestBed bed("x");
  std::vector<Snapshot> waits;
  recordEveryWait(bed, waits);
  showIntroScreen(bed.game);
  ASSERT_EQ(waits.size(), 1u);
  const Snapshot& intro = waits[0];

  const std::vector<std::string> banner = {
      "",
      "        ▐",
      "     ▐ ▌█╗─╗_",
      "   ▐ █╪█  ∙  ╗___",
      " ▐ █╪ │    ▐▐▐▐▐▐▀",
      " █╪ │  │   ║             T A R V O S - R E A L M",
      "╪ │  │      ▌▌▌▌▌",
      "   │ ╔════─────╝",
      " │  ║",
  };
  for (size_t i = 0; i < banner.size(); ++i) EXPECT_EQ(intro.line(static_cast<int>(i) + 1), banner[i]) << i + 1;
  EXPECT_EQ(intro.attribute(2, 9), makeAttribute(kDarkRed));
  EXPECT_EQ(intro.attribute(6, 2), makeAttribute(kDarkRed));
  EXPECT_EQ(intro.attribute(6, 22), makeAttribute(kDarkRed));
  EXPECT_EQ(intro.attribute(6, 23), makeAttribute(kWhite, kDarkRed));  // the name, white on red, from column 23 ...
  EXPECT_EQ(intro.attribute(6, 50), makeAttribute(kWhite, kDarkRed));  // ... to its two trailing blanks
  EXPECT_EQ(intro.attribute(6, 51), makeAttribute(kLightGrey));
  EXPECT_EQ(intro.attribute(7, 1), makeAttribute(kDarkRed));

  EXPECT_EQ(intro.line(13), "Dieses Strategiespiel ist für 2 Personen !");
  EXPECT_EQ(intro.line(14), "Es läuft auf einem IBM-PC oder Kompatiblen mit einer EGA - Karte .");
  EXPECT_EQ(intro.line(15).front(), '(');
  EXPECT_EQ(intro.line(16).back(), ')');
  EXPECT_EQ(intro.attribute(13, 1), makeAttribute(kLightGrey));
  EXPECT_EQ(intro.attribute(16, 2), makeAttribute(kLightGrey));
  for (int line : {10, 11, 12, 17, 18, 19, 20, 21}) EXPECT_EQ(intro.line(line), "") << line;

  // The maker, the month and year of the release, and the maker's town.
  EXPECT_EQ(intro.line(22), "            geschrieben von Moonfield-Labs , Dezember 2026 , Mondfeld");
  const std::string credit = intro.line(22);
  EXPECT_EQ(intro.attribute(22, static_cast<int>(credit.find('M')) + 1), makeAttribute(kBrown));
  EXPECT_EQ(intro.line(23), "                           - Version 3.30 -");
  EXPECT_EQ(intro.attribute(23, 28), makeAttribute(kBrown));
  EXPECT_EQ(intro.line(24), std::string(68, ' ') + "- taste -");
}

TEST(NoticeScreen, TitleBoxAndTheNoteOfFourLines) {
  TestBed bed("x");
  std::vector<Snapshot> waits;
  recordEveryWait(bed, waits);
  showNoticeScreen(bed.game);
  ASSERT_EQ(waits.size(), 1u);
  const Snapshot& notice = waits[0];
  EXPECT_EQ(notice.line(1), "┌────────────────┐");
  EXPECT_EQ(notice.line(2), "│ Tarvos - Realm │");
  EXPECT_EQ(notice.line(3), "└────────────────┘");
  EXPECT_EQ(notice.attribute(2, 3), makeAttribute(kDarkRed, kBrown));
  EXPECT_EQ(notice.line(4), "");
  for (int line = 5; line <= 8; ++line) {
    EXPECT_NE(notice.line(line), "") << line;
    EXPECT_EQ(notice.attribute(line, 1), makeAttribute(kLightGrey)) << line;
  }
  EXPECT_NE(notice.line(5).find("Quelltext"), std::string::npos);
  EXPECT_EQ(notice.line(9), "");
}

// The whole start-up as the program runs it: picture, intro, notice, menu. A key typed
// while the picture stands is swallowed by the intro's key wait, so the intro still waits.
TEST(StartUp, PictureThenIntroAndNoticeEachWaitThenTheMenu) {
  TestBed bed("xy");
  std::vector<Snapshot> waits;
  recordEveryWait(bed, waits);
  bed.frontend.typeAhead("k");
  EXPECT_TRUE(runsOutOfKeys(bed, [&] { runProgram(bed.game); }));  // the script runs out at the menu

  ASSERT_EQ(waits.size(), 3u);
  for (const Snapshot& wait : waits) {
    EXPECT_EQ(wait.mode, ScreenMode::Text);
    EXPECT_DOUBLE_EQ(wait.elapsedSeconds, 12.0);  // the picture stood its full time first
  }
  EXPECT_EQ(waits[0].line(6).rfind(" █╪ │", 0), 0u);
  EXPECT_EQ(waits[0].line(23), "                           - Version 3.30 -");
  EXPECT_EQ(waits[1].line(2), "│ Tarvos - Realm │");
  EXPECT_NE(waits[1].line(5), "");
  EXPECT_EQ(waits[2].line(2), "│ Tarvos - Realm │");
  EXPECT_EQ(waits[2].line(10), "                    1 = Erklärung");
  EXPECT_EQ(waits[2].line(5), "");  // the notice was cleared away
  EXPECT_EQ(bed.frontend.keysLeft(), 0u);

  // The picture is still on the graphics screen behind the text screen.
  EXPECT_EQ(bed.screens.graphics.pixel(200, 150), 9);
}

}  // namespace
}  // namespace tarvos::testing
