// The notice for a window too small for the game.
#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/terminal/terminal_size.h"

namespace tarvos {
namespace {

// Counts characters, not bytes: decodeUtf8 moves pos past one whole character per step, so "×",
// two bytes in UTF-8, adds 1 to the width. The loop ends only because pos advances.
int widthOf(const std::string& utf8) {
  int width = 0;
  for (size_t pos = 0; pos < utf8.size(); ++width) decodeUtf8(utf8, pos);
  return width;
}

TEST(TerminalSize, TheGameNeedsEightyByTwentyFive) {
  struct Case {
    int columns, lines;
    bool fits;
  };
  // Each limit is missed by one while the other is met, 79x25 and 80x24, so neither check can
  // stand in for the other.
  for (const Case& c : {Case{80, 25, true}, Case{200, 60, true}, Case{79, 25, false}, Case{80, 24, false},
                        Case{60, 25, false}, Case{0, 0, false}}) {
    EXPECT_EQ(gameFits(c.columns, c.lines), c.fits) << c.columns << "x" << c.lines;
  }
}

TEST(TerminalSize, TheNoticeSaysWhatIsNeededAndWhatThereIs) {
  const auto notice = tooSmallNotice(60, 25);
  ASSERT_EQ(notice.size(), 3u);
  EXPECT_EQ(notice[0].text, "Das Fenster ist zu klein: mindestens 80 × 25 Zeichen");
  EXPECT_EQ(notice[1].text, "jetzt 60 × 25");
  EXPECT_EQ(notice[2].text, "Bitte das Fenster vergrößern.");
  // Centred: 52 characters in 60 columns start at column 4; three lines in 25 at line 11.
  EXPECT_EQ(notice[0].column, 4);
  EXPECT_EQ(notice[0].line, 11);
  EXPECT_EQ(notice[1].line, 12);
  // "jetzt 60 × 25" has 13 characters; the odd remainder rounds down, so it starts at column 23,
  // counted from 0.
  EXPECT_EQ(notice[1].column, (60 - 13) / 2);
}

TEST(TerminalSize, TheNoticeIsShownInThePlayersEdition) {
  // The lookup gets the German text with its %s still in place, so the numbers must be filled in
  // after translating.
  const NoticeTranslation english = [](std::string_view german) -> std::string {
    if (german == "jetzt %s × %s") return "now %s × %s";
    if (german == "Bitte das Fenster vergrößern.") return "Please enlarge the window.";
    return std::string(german);  // a text the catalog lacks stays German
  };
  const auto notice = tooSmallNotice(60, 25, english);
  ASSERT_EQ(notice.size(), 3u);
  EXPECT_EQ(notice[0].text, "Das Fenster ist zu klein: mindestens 80 × 25 Zeichen");
  EXPECT_EQ(notice[1].text, "now 60 × 25");
  EXPECT_EQ(notice[2].text, "Please enlarge the window.");
  // Centring goes by the translated text: 26 characters start at column 17, where the 29 of the
  // German line would start at 15.
  EXPECT_EQ(notice[2].column, (60 - 26) / 2);
}

TEST(TerminalSize, ANarrowWindowGetsTheNoticeWrappedWithoutLosingWords) {
  // At 7 and 3 columns even single words such as "mindestens" have to be split. The height of 60
  // lines keeps the notice from being cut short.
  for (int columns : {30, 20, 7, 3}) {
    const auto notice = tooSmallNotice(columns, 60);
    std::string words;
    for (const PlacedText& line : notice) {
      EXPECT_LE(widthOf(line.text), columns) << line.text;
      EXPECT_GE(line.column, 0);
      EXPECT_LE(line.column + widthOf(line.text), columns);
      words += line.text;
    }
    std::string expected = "DasFensteristzuklein:mindestens80×25Zeichenjetzt" + std::to_string(columns) +
                           "×60BittedasFenstervergrößern.";
    // Which blanks survive depends on where the lines break, so both sides are compared without
    // them.
    std::erase(words, ' ');
    EXPECT_EQ(words, expected) << columns;
  }
}

TEST(TerminalSize, ALowWindowShowsAsManyLinesAsFit) {
  const auto notice = tooSmallNotice(20, 2);
  ASSERT_EQ(notice.size(), 2u);
  EXPECT_EQ(notice[0].line, 0);
  EXPECT_EQ(notice[1].line, 1);
  EXPECT_TRUE(tooSmallNotice(0, 0).empty());
}

}  // namespace
}  // namespace tarvos
