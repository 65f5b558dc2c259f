// The instruction pages: eleven keys lead through them, each page under the title box, the
// legend and the troop entries in their colours, and the menu afterwards on a clean screen.
#include "presentation/instructions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "flow/program.h"
#include "platform/program_end.h"
#include "presentation/instruction_pages.h"
#include "support/test_bed.h"

namespace tarvos::testing {
namespace {

// The text screen as it stood while a page waited for its key.
struct Page {
  TextScreen screen;

  std::string text(int line, int column, int length) const { return screenText(screen, line, column, length); }
  std::string line(int number) const { return screenLine(screen, number); }
  uint8_t attribute(int line, int column) const { return screen.attributeAt(line - 1, column - 1); }
  // The screen line (from 1) whose text begins with the given words; 0 when none does.
  int find(const std::string& start) const {
    for (int number = 1; number <= kScreenLines; ++number) {
      if (line(number).rfind(start, 0) == 0) return number;
    }
    return 0;
  }
};

// Leads through the pages with eleven keys and keeps each page as it was shown.
std::vector<Page> readAllPages() {
  TestBed bed("abcdefghijk");
  std::vector<Page> pages;
  bed.frontend.onBlock([&] { pages.push_back({bed.screens.text}); });
  showInstructions(bed.game);
  EXPECT_EQ(bed.frontend.keysLeft(), 0u);
  return pages;
}

const std::vector<Page>& allPages() {
  static const std::vector<Page> pages = readAllPages();
  return pages;
}

TEST(Instructions, ElevenPagesEachUnderTheTitleBoxWithItsFirstLine) {
  const std::vector<std::string> firstLines = {
      "Sie befanden sich gerade in der Anfangsroutine von Tarvos-Realm.",
      "Bei der Wahl Nr. 4 können Sie ein altes, unterbrochenes Spiel fort-",
      "Um Tarvos-Realm zu spielen benötigt man zwei Spieler , die gegenein-",
      "Landschaft der Tarvosreich :",
      "Jede Armee auf dem Spielplan ist in ihrer Kampstärke von drei Faktoren",
      "In der Kopfzeile des Monitors stehen nachher die Worte : Mondjahr / Sonnen-",
      "Bewegt sich eine Armee auf ein Feld das bereits vom Gegner besetzt ist ,",
      "All das was sich jetzt etwas kompliziert anmaßt , geschieht im Spiel ohne",
      "Bogenschützen a b c     3 x",
      "Wache Morgenstern q r",
      "Am Ende des Spieles - Wenn ein König gewonnen hat - bekommen Sie",
  };
  const std::vector<Page>& pages = allPages();
  ASSERT_EQ(pages.size(), firstLines.size());
  for (size_t i = 0; i < pages.size(); ++i) {
    const Page& page = pages[i];
    // A page too long for the screen would scroll the title box away.
    EXPECT_EQ(page.line(1), "┌────────────────┐") << "page " << i + 1;
    EXPECT_EQ(page.line(2), "│ Tarvos - Realm │") << "page " << i + 1;
    EXPECT_EQ(page.line(3), "└────────────────┘") << "page " << i + 1;
    EXPECT_EQ(page.line(4), "") << "page " << i + 1;
    EXPECT_EQ(page.line(5), firstLines[i]) << "page " << i + 1;
    EXPECT_EQ(page.text(24, 69, 9), "- taste -") << "page " << i + 1;
    EXPECT_EQ(page.line(25), "") << "page " << i + 1;
  }
  EXPECT_EQ(pages[0].attribute(5, 1), makeAttribute(kLightGrey));
}

// Lines the players must read word for word, on the page where they stand.
TEST(Instructions, QuotedLinesStandOnTheirPages) {
  struct Quote {
    int page;
    std::string text;
  };
  const std::vector<Quote> quotes = {
      {2, "Raum zu plärren ...  ((%) eintippen)"},
      {4, "Gebirge : will eine Armee dieses Feld betreten , so entscheidet der"},
      {8, "Es folgt nun die Kurzerläuterung Ihrer Truppen !"},
      {8, "(Die Daten beziehen sich auf den File : First.tvr)"},
      {8, "Befindet sich eine dieser Führerfiguren bei einem Kampf in einem Nachbar-"},
      {8, "feld zur eigenen Armee - erhöht dies die Motivation der Einheit !"},
      {11, "Soweit die Erklärungen - Ich wünsche Ihnen ein interessantes Spiel !"},
      {11, "(vergessen Sie nicht : NUR ein Spiel...)"},
  };
  for (const Quote& quote : quotes) {
    const Page& page = allPages().at(quote.page - 1);
    const int line = page.find(quote.text);
    ASSERT_NE(line, 0) << quote.text;
    EXPECT_EQ(page.line(line), quote.text);
    EXPECT_EQ(page.attribute(line, 1), makeAttribute(kLightGrey)) << quote.text;
  }
  // The leader rule is one sentence over two lines; the closing words follow two empty lines.
  const Page& leaders = allPages().at(7);
  EXPECT_EQ(leaders.find("feld zur eigenen Armee"), leaders.find("Befindet sich eine dieser") + 1);
  const Page& last = allPages().at(10);
  const int farewell = last.find("Soweit die Erklärungen");
  EXPECT_EQ(last.line(farewell - 1), "");
  EXPECT_EQ(last.line(farewell - 2), "");
  EXPECT_EQ(last.find("(vergessen Sie nicht"), farewell + 1);
}

TEST(Instructions, WarringSidesInTheirColours) {
  const Page& page = allPages().at(2);
  const int line = page.find("Es bekriegen sich :");
  ASSERT_NE(line, 0);
  EXPECT_EQ(page.line(line), "Es bekriegen sich : HELLROT  und  HELLBLAU");
  struct Piece {
    int column;
    uint8_t attribute;
  };
  // "Es bekriegen sich :" is 19 columns; then " HELLROT " (20-28), " und " (29-33), " HELLBLAU " (34-43).
  const uint8_t grey = makeAttribute(kLightGrey);
  const uint8_t red = makeAttribute(kLightRed);
  const uint8_t blue = makeAttribute(kLightBlue);
  for (const Piece& piece : {Piece{1, grey}, Piece{19, grey}, Piece{20, red}, Piece{28, red}, Piece{29, grey},
                             Piece{33, grey}, Piece{34, blue}, Piece{43, blue}}) {
    EXPECT_EQ(page.attribute(line, piece.column), piece.attribute) << "column " << piece.column;
  }
}

TEST(Instructions, LandscapeLegendWithBlocksInTheColoursOfTheirFields) {
  const Page& page = allPages().at(3);
  struct LegendLine {
    std::string text;
    std::vector<std::pair<int, uint8_t>> blocks;  // column, attribute
  };
  const std::vector<LegendLine> legend = {
      {"┌──────┐", {}},
      {"│  █ ──── Wald", {{4, makeAttribute(kGreen)}}},
      {"│     █ ──────── Gebirge", {{7, makeAttribute(kBrown)}}},
      {"│█ ─── rote Stadt", {{2, makeAttribute(kDarkRed)}}},
      {"│ █ ── blaue Stadt", {{3, makeAttribute(kDarkBlue)}}},
      {"│", {}},
      {"│  ██ ──────── jeweilige Hauptstadt !", {{4, makeAttribute(kLightBlue)}, {5, makeAttribute(kLightRed)}}},
  };
  for (size_t i = 0; i < legend.size(); ++i) {
    const int line = 6 + static_cast<int>(i);
    EXPECT_EQ(page.line(line), legend[i].text) << line;
    const int length = static_cast<int>(page.line(line).size());
    for (int column = 1; column <= kScreenColumns && column <= length; ++column) {
      uint8_t expected = makeAttribute(kDarkGrey);  // frame and words
      for (const auto& [blockColumn, attribute] : legend[i].blocks) {
        if (column == blockColumn) expected = attribute;
      }
      if (page.text(line, column, 1) == " " && expected == makeAttribute(kDarkGrey)) continue;
      EXPECT_EQ(page.attribute(line, column), expected) << "line " << line << " column " << column;
    }
  }
  EXPECT_EQ(page.line(13), "");
  EXPECT_EQ(page.line(14), "Gebirge : will eine Armee dieses Feld betreten , so entscheidet der");
  EXPECT_EQ(page.attribute(14, 1), makeAttribute(kLightGrey));
}

TEST(Instructions, OrderExampleUnderAnEmptyLine) {
  const Page& page = allPages().at(5);
  const int line = page.find("Ein Beispiel :");
  ASSERT_NE(line, 0);
  EXPECT_EQ(page.line(line - 1), "");
  EXPECT_EQ(page.line(line), "Ein Beispiel :                 12345   (Mondjahr)");
  EXPECT_EQ(page.line(line + 1), "                               NNW0S");
}

// Every troop entry: name black on cyan, glyphs blinking light magenta on magenta, the
// number of armies in light grey, then the description. The glyphs are the very ones the
// board shows for these army numbers, and there are as many as the entry counts.
TEST(Instructions, TroopEntriesMatchTheRosterInTheirColours) {
  struct Entry {
    int page;
    std::string name;
    std::string glyphs;
    std::string count;
    int firstArmy;
    std::string description;
  };
  const std::vector<Entry> entries = {
      {8, "König + seine Leibwache", " ô ", "   1 x", 1, "Hohe Motivation , sehr gute Kampfkraft , geringe Anzahl ."},
      {8, "Magier + seine Druiden", " Θ ", "   1 x", 2,
       "mittlere Motivation , sehr gute Kampfkraft , sehr geringe Anzahl ."},
      {8, "General + seine Hauptleute", " ¥ ", "   1 x", 3,
       "Hohe Motivation , sehr gute Kampfkraft in Wald oder Gebirge , geringe Anzahl."},
      {9, "Bogenschützen", " a b c ", "    3 x", 4, "normale Söldnermotivation , in offenem Gelände gute Kampfwerte"},
      {9, "Ritter", " d e ", "    2 x", 7, "Hohe Motivation , generell sehr gute Kampfwerte"},
      {9, "Soldaten", " fghijkl ", "    7 x", 9, "na eben Söldner..."},
      {9, "Drachen", " ≡ ", "    1 x", 16,
       "Schwache Motivation , sehr hohe Kampfkraft , keinerlei Anfälligkeit für"},
      {9, "Schwertkämpfer", " m n o p ", "    4 x", 17, "normale Kampfwerte , erhöhte Kampfwerte im Gebirge"},
      {10, "Wache Morgenstern", " q r ", "    2 x", 21, "gute Motivation , hohe Kampfkraft"},
      {10, "Wache Speer", " s t ", "    2 x", 23, "gute Motivation , gut im offenen Gelände"},
      {10, "Wache Rammbock", " ÷ ", "    1 x", 25,
       "gute Motivation , sehr gute Kampfwerte bei einem Angriff auf eine Stadt"},
      {10, "Wache Armbrust", " ├ ", "    1 x", 26, "gute Motivation , gute Kampfwerte"},
  };
  for (const Entry& entry : entries) {
    SCOPED_TRACE(entry.name);
    const Page& page = allPages().at(entry.page - 1);
    const std::string head = entry.name + entry.glyphs;
    const int line = page.find(head.substr(0, head.size() - 1));
    ASSERT_NE(line, 0);
    const int nameLength = static_cast<int>(fromUtf8(entry.name).size());
    const int glyphLength = static_cast<int>(fromUtf8(entry.glyphs).size());
    const int countLength = static_cast<int>(entry.count.size());
    for (int column = 1; column <= nameLength; ++column) {
      EXPECT_EQ(page.attribute(line, column), makeAttribute(kBlack, kCyan));
    }
    for (int column = nameLength + 1; column <= nameLength + glyphLength; ++column) {
      EXPECT_EQ(page.attribute(line, column), makeAttribute(blinking(kLightMagenta), kMagenta));
    }

    // The morning-star guard's line ends after the glyphs; its count starts the next line.
    const bool countBelow = entry.name == "Wache Morgenstern";
    const int countLine = countBelow ? line + 1 : line;
    const int countColumn = countBelow ? 1 : nameLength + glyphLength + 1;
    EXPECT_EQ(page.text(countLine, countColumn, countLength), entry.count);
    EXPECT_EQ(page.attribute(countLine, countColumn + countLength - 1), makeAttribute(kLightGrey));
    if (countBelow) {
      EXPECT_EQ(page.line(line), head.substr(0, head.size() - 1));
    }
    EXPECT_EQ(page.line(countLine + 1), entry.description);
    EXPECT_EQ(page.attribute(countLine + 1, 1), makeAttribute(kLightGrey));
    if (line > 5) {
      EXPECT_EQ(page.line(line - 1), "");
    }

    std::string glyphs;
    for (char c : fromUtf8(entry.glyphs)) {
      if (c != ' ') glyphs += c;
    }
    const int armies = std::stoi(entry.count);
    ASSERT_EQ(static_cast<int>(glyphs.size()), armies);
    for (int i = 0; i < armies; ++i) {
      EXPECT_EQ(static_cast<uint8_t>(glyphs[i]), rosterEntry(entry.firstArmy + i).glyph) << "army " << entry.firstArmy + i;
    }
  }
}

// The page texts themselves: each line fits the 80 columns, every character exists in the
// old character set, and the pages with a fixed shape keep it (x a line of text, . empty).
TEST(InstructionPages, LinesFitTheScreenAndTheCharacterSet) {
  const std::vector<TextPage>& pages = instructionPages();
  ASSERT_EQ(pages.size(), static_cast<size_t>(kInstructionPageCount));
  std::vector<std::string> shapes;
  for (size_t p = 0; p < pages.size(); ++p) {
    std::string shape;
    for (const TextLine& line : pages[p]) {
      std::string utf8;
      for (const TextSpan& span : line) utf8 += span.utf8;
      const std::string cp = fromUtf8(utf8);
      EXPECT_LE(cp.size(), 80u) << "page " << p + 1 << ": " << utf8;
      EXPECT_EQ(toUtf8(cp), utf8) << "page " << p + 1 << ": a character outside code page 437";
      shape += utf8.empty() ? '.' : 'x';
    }
    // From line 5 down to line 23: line 24 belongs to the key prompt.
    EXPECT_LE(pages[p].size(), 19u) << "page " << p + 1;
    shapes.push_back(shape);
  }
  EXPECT_EQ(shapes[0], "xx.xxxxxxx.xxx");  // paragraphs of 2, 7 and 3 lines
  EXPECT_EQ(shapes[1], "xxxx..xxx");        // four lines, two empty, three
}

TEST(Instructions, OneStrayKeySkipsNoPage) {
  TestBed bed("abcdefghijk");
  int waits = 0;
  bed.frontend.onBlock([&] { ++waits; });
  bed.frontend.typeAhead("z");
  showInstructions(bed.game);
  EXPECT_EQ(waits, 11);
  EXPECT_EQ(bed.frontend.keysLeft(), 0u);
}

TEST(Instructions, MenuFollowsOnACleanScreen) {
  TestBed bed("1\rabcdefghijk");
  EXPECT_TRUE(runsOutOfKeys(bed, [&] { runMainMenu(bed.game); }));  // the script runs out at the menu's prompt
  EXPECT_EQ(bed.frontend.keysLeft(), 0u);
  EXPECT_EQ(bed.lineText(1), "┌────────────────┐");
  EXPECT_EQ(bed.lineText(2), "│ Tarvos - Realm │");
  EXPECT_EQ(bed.lineText(3), "└────────────────┘");
  for (int line = 4; line <= 9; ++line) EXPECT_EQ(bed.lineText(line), "") << line;
  EXPECT_EQ(bed.lineText(10), "                    1 = Erklärung");
  for (int line = 16; line <= 25; ++line) EXPECT_EQ(bed.lineText(line), "") << line;
}

}  // namespace
}  // namespace tarvos::testing
