// The kings' names: the screen with the two crowns, the blue king first, the names as the
// line input delivers them, and the rule of at most 8 letters.
#include "presentation/kings_names.h"

#include <gtest/gtest.h>

#include "platform/program_end.h"
#include "support/test_bed.h"

namespace tarvos::testing {
namespace {

// Line and column count from 1, while textCell counts from 0. The cells hold code page 437
// characters, so length is in cells, and the result is converted to compare with UTF-8 literals.
std::string graphicsText(const GraphicsScreen& screen, int line, int column, int length) {
  std::string cp;
  for (int c = column; c < column + length; ++c) cp += static_cast<char>(screen.textCell(line - 1, c - 1).character);
  return toUtf8(cp);
}

// Looks at the screen whenever the game pauses, before the pause passes.
class WatchingClock final : public Clock {
 public:
  // The inner clock is held by reference and must outlive this one; now and pause are both passed
  // on to it.
  WatchingClock(Clock& inner, std::function<void(double)> watch) : inner_(inner), watch_(std::move(watch)) {}
  DateTime now() override { return inner_.now(); }
  void pause(double seconds) override {
    watch_(seconds);
    inner_.pause(seconds);
  }

 private:
  Clock& inner_;
  std::function<void(double)> watch_;
};

TEST(KingsNames, BlueKingTypesFirstBesideHisCrownOnTheGraphicsScreen) {
  TestBed bed("Blau\rRot\r");
  enterKingNames(bed.game);
  EXPECT_EQ(bed.game.state.blueKingName, "Blau");
  EXPECT_EQ(bed.game.state.redKingName, "Rot");
  EXPECT_EQ(bed.screens.mode(), ScreenMode::Graphics);

  const GraphicsScreen& screen = bed.screens.graphics;
  EXPECT_EQ(graphicsText(screen, 2, 1, 52), "Bitte Ihre Herrschernamen eingeben (Max 8 Buchst.) :");
  EXPECT_EQ(screen.textCell(1, 0).colour, 7);
  EXPECT_EQ(graphicsText(screen, 5, 1, 10), "(Hellblau)");
  EXPECT_EQ(screen.textCell(4, 0).colour, 8);
  EXPECT_EQ(graphicsText(screen, 5, 22, 6), "? Blau");
  EXPECT_EQ(screen.textCell(4, 21).colour, 7);
  EXPECT_EQ(graphicsText(screen, 8, 1, 9), "(Hellrot)");
  EXPECT_EQ(graphicsText(screen, 8, 22, 5), "? Rot");
}

TEST(KingsNames, CrownsInTheSideColoursLeftOfTheNameFields) {
  TestBed bed("Blau\rRot\r");
  enterKingNames(bed.game);
  const GraphicsScreen& screen = bed.screens.graphics;
  struct Point {
    int x;
    int y;
    uint8_t colour;
  };
  // The red points are the blue ones 40 pixels lower, with 12 for 9 and 4 for 1, while 8 is
  // shared. The points at x 99 and 143 lie one pixel outside the crown's edges at 100 and 142.
  const Point points[] = {
      {100, 70, 9}, {142, 70, 9}, {102, 68, 1}, {115, 57, 8}, {121, 48, 9},    // blue crown
      {100, 110, 12}, {142, 110, 12}, {102, 108, 4}, {115, 97, 8}, {121, 88, 12},  // red crown
      {99, 68, 0}, {143, 68, 0}, {115, 75, 0},                                   // around them
  };
  for (const Point& p : points) EXPECT_EQ(screen.pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST(KingsNames, NamesAsTheLineInputDeliversThem) {
  struct Case {
    const char* typed;
    const char* stored;
  };
  // The limit applies to what the line input delivers, not to what was typed: "Karl, der Große"
  // has 15 characters but ends at the comma as "Karl". Enclosing quotes keep a comma in the name,
  // and "1234567 " just reaches 8 with its trailing blank.
  const Case cases[] = {
      {"Karl, der Große", "Karl"},
      {"   Otto", "Otto"},        // leading blanks do not count
      {"1234567 ", "1234567 "},  // trailing ones do
      {"Achtzehn", "Achtzehn"},
      {"", ""},
      {"O\"Neil", "O'Neil"},     // a quote would break the save file
      {"\"Max, Mo\"", "Max, Mo"},
  };
  for (const Case& c : cases) {
    TestBed bed(std::string(c.typed) + "\rRot\r");
    enterKingNames(bed.game);
    EXPECT_EQ(toUtf8(bed.game.state.blueKingName), c.stored) << c.typed;
  }
}

TEST(KingsNames, MoreThanEightLettersAndBothKingsTypeAgain) {
  // Both have 9 characters, one over the limit; in the second it is the trailing blank that
  // counts.
  for (const char* tooLong : {"Neunzehnt", "12345678 "}) {
    for (bool blueTypesIt : {true, false}) {
      SCOPED_TRACE(::testing::Message() << tooLong << (blueTypesIt ? " as blue" : " as red"));
      TestBed bed;
      std::string shown;
      // The message has to be read during its 4-second pause, because the screen is cleared before
      // enterKingNames returns.
      WatchingClock clock(bed.frontend, [&](double seconds) {
        if (seconds == 4) shown = graphicsText(bed.screens.graphics, 11, 1, 29);
      });
      // A second game shares the bed's screens, keys and files but pauses through the watching
      // clock. The names therefore end up in game.state, not in bed.game.state.
      Game game(Platform{bed.screens, bed.frontend, clock, bed.frontend, bed.files}, bed.random);
      // Even when blue's name is too long, red's is typed before the names are refused. If the
      // check came right after blue's entry, "Rot" would be taken as his second try and the later
      // keys would go to the wrong prompts.
      bed.type(blueTypesIt ? std::string(tooLong) + "\rRot\r" : "Blau\r" + std::string(tooLong) + "\r");
      bed.type("Blauer\rRoter\r");
      enterKingNames(game);
      EXPECT_EQ(shown, "Nicht mehr als 8 Buchstaben !");
      // Exactly 4 seconds and one sound show that the names were refused once and the second pair
      // was accepted without another notice.
      EXPECT_EQ(bed.frontend.elapsedSeconds(), 4);
      ASSERT_EQ(bed.frontend.sounds().size(), 1u);
      EXPECT_EQ(bed.frontend.sounds()[0].frequencyHz, 800);
      EXPECT_EQ(game.state.blueKingName, "Blauer");
      EXPECT_EQ(game.state.redKingName, "Roter");
      EXPECT_EQ(graphicsText(bed.screens.graphics, 11, 1, 5), "     ");  // the screen was cleared
    }
  }
}

}  // namespace
}  // namespace tarvos::testing
