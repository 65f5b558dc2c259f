// The movement phase on a small board: the order of the turns, the rest bonus, blinking, the
// board edge, forests, mountains, unknown terrain and the death notice.
#include "battle/movement.h"

#include <gtest/gtest.h>

#include "battle_board.h"
#include "platform/program_end.h"

namespace tarvos::testing {
namespace {

// Drives single army turns, death notices and whole movement phases on a fresh board, then
// compares positions, screen text, colours, tones and simulated seconds. Landscape goes down
// before the army that stands on it, so that leaving or dying can bring it back. Random numbers
// are scripted and handed out in the order they were queued, so a test has to push them in the
// order the turn draws them: the coin of an army number first, then the terrain draws of its
// armies. Keys given to the board answer prompts and dismiss notices, and the counts of keys and
// draws left over show what was consumed.
constexpr int kArchers = 4;
constexpr int kKnights = 7;
constexpr int kSoldiers = 9;

// A position as one value: the defaulted comparison lets a single expectation check row and column
// together.
struct Field {
  int row = 0;
  int column = 0;
  friend bool operator==(const Field&, const Field&) = default;
};

Field fieldOf(const Army& army) { return {army.row, army.column}; }

// The forest keeps the army and it wanders off in the direction 1 n, 2 s, 3 o, 4 w.
void pushLost(ScriptedRandom& random, int direction) {
  // Thirteen draws per wandering, in the order the forest asks for them. 3 out of 1 to 10 is the
  // highest number that stops an army, since 4 already lets it in; the second draw, 2 out of 1 to
  // 3, means lost instead of losing men.
  random.pushWhole(3, 10, 1);
  random.pushWhole(2, 3, 1);
  // One fraction for the pitch of each of the ten tones. They must be used up here, or the
  // direction below would be taken from a tone's fraction.
  for (int tone = 0; tone < 10; ++tone) random.push(0.5);
  random.pushWhole(direction, 4, 1);
}

TEST(ArmyTurn, DeadArmyOnlyClearsTheMessageArea) {
  BattleBoard bed;
  // The count is cleared after placing, so the dead army still has its field, and its motivation
  // of 5 would qualify for the rest bonus if it were alive.
  bed.place(kRed, kSoldiers, 8, 10, 50, 5.0f).count = 0;
  bed.game.text().locate(22, 2);
  bed.game.text().print("alte Meldung");
  runArmyTurn(bed.game, kRed, kSoldiers, bed.step);
  EXPECT_EQ(bed.lineText(22), "");
  // No time has passed, so the turn ended before the first wait of the blinking.
  EXPECT_DOUBLE_EQ(bed.frontend.elapsedSeconds(), 0.0);
  EXPECT_FLOAT_EQ(bed.army(kRed, kSoldiers).motivation, 5.0f);
}

TEST(ArmyTurn, RestBonusForStandingStillTheWholeRound) {
  struct Case {
    const char* what;
    float motivation;
    const char* orders;
    int step;
    int steps;
    float after;
  };
  // The bonus is 0.25, given at step 1 when every order of the round is '0' and the motivation is
  // below 9.9. It is not capped: 9.8 becomes 10.05. The float 9.9f is slightly smaller than the
  // double 9.9, so it still gains and ends at 10.15, while 9.95 does not.
  const Case cases[] = {
      {"still all round", 5.0f, "00000", 1, 5, 5.25f},
      {"9.8 goes over 10", 9.8f, "00000", 1, 5, 10.05f},
      {"stored 9.9 is below 9.9", 9.9f, "00000", 1, 5, 10.15f},
      {"9.95 gains nothing", 9.95f, "00000", 1, 5, 9.95f},
      {"only at the first step", 5.0f, "00000", 2, 5, 5.0f},
      {"a move later in the round", 5.0f, "0000o", 1, 5, 5.0f},
      {"sun year: all ten steps still", 5.0f, "0000000000", 1, 10, 5.25f},
      {"sun year: a move at step 6", 5.0f, "00000o0000", 1, 10, 5.0f},
  };
  for (const Case& c : cases) {
    BattleBoard bed;
    bed.place(kRed, kSoldiers, 8, 10, 50, c.motivation);
    bed.terrain(8, 11, terrain::kRedCity);  // an own city: a move there costs no draw
    bed.orders(kRed, kSoldiers, c.orders);
    // The length of the round decides how many letters are looked at. With "00000o0000" the first
    // five are all still, so checking only five in a ten-step round would wrongly grant the bonus.
    bed.game.state.stepsThisRound = static_cast<int16_t>(c.steps);
    bed.step = c.step;
    runArmyTurn(bed.game, kRed, kSoldiers, bed.step);
    EXPECT_FLOAT_EQ(bed.army(kRed, kSoldiers).motivation, c.after) << c.what;
  }
}

TEST(ArmyTurn, MagicianStandingStillIsOfferedTheSpellAtStepOneBeforeItBlinks) {
  struct Case {
    const char* what;
    int army;
    const char* orders;
    int step;
    int count;
    float motivation;
    bool offered;
    float motivationWhenAsked;
  };
  const Case cases[] = {
      {"still all round", kMagician, "00000", 1, 50, 5.0f, true, 5.25f},
      {"too keen for the rest bonus", kMagician, "00000", 1, 50, 9.95f, true, 9.95f},
      {"a move later in the round", kMagician, "000o0", 1, 50, 5.0f, false, 0},
      {"only at the first step", kMagician, "00000", 2, 50, 5.0f, false, 0},
      {"no other army", kGeneral, "00000", 1, 50, 5.0f, false, 0},
      {"a dead magician", kMagician, "00000", 1, 0, 5.0f, false, 0},
  };
  for (const Case& c : cases) {
    // One refusal: the letter and Enter. Where no question is expected, both keys have to be left
    // over at the end.
    BattleBoard bed("n\r");
    bed.place(kRed, c.army, 8, 10, 50, c.motivation).count = static_cast<int16_t>(c.count);
    bed.orders(kRed, c.army, c.orders);
    bed.step = c.step;
    bool asked = false;
    std::string prompt;
    double secondsWhenAsked = -1;
    uint8_t fieldWhenAsked = 0;
    float motivationWhenAsked = 0;
    // The callback runs whenever the game waits for a key, thus again before Enter. Only the first
    // call is recorded, because later ones would see a prompt with the answer already typed.
    bed.frontend.onBlock([&] {
      if (asked) return;
      asked = true;
      prompt = bed.textAt(20, 2, 20);
      secondsWhenAsked = bed.frontend.elapsedSeconds();
      fieldWhenAsked = bed.characterOf(8, 10);
      motivationWhenAsked = bed.army(kRed, c.army).motivation;
    });
    runArmyTurn(bed.game, kRed, c.army, bed.step);
    EXPECT_EQ(asked, c.offered) << c.what;
    if (!c.offered) {
      EXPECT_EQ(bed.frontend.keysLeft(), 2u) << c.what;
      EXPECT_EQ(bed.lineText(20), "") << c.what;
      continue;
    }
    EXPECT_EQ(prompt, "** MAGIE ** (j/n) ? ") << c.what;
    // Asked with the magician still standing, before the first wait of its blinking, and
    // after the rest bonus of the round.
    EXPECT_DOUBLE_EQ(secondsWhenAsked, 0.0) << c.what;
    EXPECT_EQ(fieldWhenAsked, glyph::kMagician) << c.what;
    EXPECT_FLOAT_EQ(motivationWhenAsked, c.motivationWhenAsked) << c.what;
    EXPECT_EQ(bed.frontend.keysLeft(), 0u) << c.what;
    // Refusing the spell does not cut the turn short: the five blinking waits of 0.25 seconds
    // still follow.
    EXPECT_DOUBLE_EQ(bed.frontend.elapsedSeconds(), 5 * 0.25) << c.what;
    EXPECT_EQ(bed.characterOf(8, 10), glyph::kMagician) << c.what;
  }
}

TEST(ArmyTurn, ArmyBlinksWithFiveWaitsAndStepsOntoOpenLand) {
  BattleBoard bed;
  // Laid before the army arrives, so that the forest becomes the ground under it and has to
  // reappear once the army steps east.
  bed.terrain(8, 10, terrain::kForest);
  bed.place(kBlue, kKnights, 8, 10);
  bed.orders(kBlue, kKnights, "o");
  bed.game.state.blinkDelay = 0.3f;
  runArmyTurn(bed.game, kBlue, kKnights, bed.step);
  EXPECT_EQ(fieldOf(bed.army(kBlue, kKnights)), (Field{8, 11}));
  EXPECT_EQ(bed.characterOf(8, 10), glyph::kBlock);
  EXPECT_EQ(bed.attributeOf(8, 10), terrain::kForest);
  // The glyph follows the army number: 97 for number 4, 100 for number 7, 102 for number 9.
  EXPECT_EQ(bed.characterOf(8, 11), 100);
  EXPECT_EQ(bed.attributeOf(8, 11), makeAttribute(kLightBlue));
  // The delay is stored as a float, and 0.3f widened to double is not 0.3. Comparing with 1.5
  // would fail, so the expected value goes through the same conversion.
  EXPECT_DOUBLE_EQ(bed.frontend.elapsedSeconds(), 5 * static_cast<double>(0.3f));
}

TEST(ArmyTurn, StepOffTheBoardOrAStillStepLeavesTheArmyWithoutAWord) {
  struct Case {
    int row;
    int column;
    char letter;
  };
  // Four armies stand on the outermost row or column and are ordered across it; the fifth stands
  // in the open with a still order.
  for (const Case& c : {Case{3, 10, 'n'}, Case{17, 10, 's'}, Case{8, 2, 'w'}, Case{8, 76, 'o'}, Case{8, 10, '0'}}) {
    BattleBoard bed;
    bed.place(kRed, kSoldiers, c.row, c.column);
    // Only the first letter belongs to this turn. If a later one were carried out, the army with
    // '0' at (8, 10) would show up at (7, 10).
    bed.orders(kRed, kSoldiers, std::string(1, c.letter) + "nnnn");
    runArmyTurn(bed.game, kRed, kSoldiers, bed.step);
    EXPECT_EQ(fieldOf(bed.army(kRed, kSoldiers)), (Field{c.row, c.column})) << c.letter;
    EXPECT_EQ(bed.characterOf(c.row, c.column), 102) << c.letter;
    EXPECT_TRUE(bed.frontend.sounds().empty()) << c.letter;
    for (int line = 20; line <= 24; ++line) EXPECT_EQ(bed.lineText(line), "") << c.letter << line;
    // A step that leads nowhere still takes the full blinking time.
    EXPECT_DOUBLE_EQ(bed.frontend.elapsedSeconds(), 5 * 0.25) << c.letter;
  }
}

TEST(ArmyTurn, OwnArmyAheadBlocksTheStep) {
  BattleBoard bed;
  bed.place(kRed, kSoldiers, 8, 10);
  bed.place(kRed, kArchers, 9, 10);
  bed.orders(kRed, kSoldiers, "s");
  runArmyTurn(bed.game, kRed, kSoldiers, bed.step);
  EXPECT_EQ(fieldOf(bed.army(kRed, kSoldiers)), (Field{8, 10}));
  EXPECT_EQ(bed.characterOf(9, 10), 97);
}

TEST(Forest, MostArmiesAndAllDragonsWalkIn) {
  struct Case {
    int army;
    int draw;  // 0: no draw is made
  };
  // 4 and 10 are the two ends of the range that lets an army in, so seven draws in ten succeed.
  // Dragons enter without a draw.
  for (const Case& c : {Case{kSoldiers, 4}, Case{kSoldiers, 10}, Case{kDragons, 0}}) {
    BattleBoard bed;
    bed.place(kRed, c.army, 8, 10);
    bed.terrain(8, 11, terrain::kForest);
    bed.orders(kRed, c.army, "o");
    if (c.draw != 0) bed.random.pushWhole(c.draw, 10, 1);
    // If the forest asked for one number too many, this one would be taken and the pending count
    // below would drop from 1 to 0.
    bed.random.push(0.0);  // a draw that must stay unused
    runArmyTurn(bed.game, kRed, c.army, bed.step);
    EXPECT_EQ(fieldOf(bed.army(kRed, c.army)), (Field{8, 11})) << c.army;
    EXPECT_EQ(bed.army(kRed, c.army).terrainUnder, terrain::kForest) << c.army;
    EXPECT_EQ(bed.random.pending(), 1u) << c.army;
    EXPECT_EQ(bed.lineText(20), "") << c.army;
  }
}

TEST(Forest, LostArmyReportsAndTakesItsNewDirection) {
  BattleBoard bed;
  bed.place(kRed, kSoldiers, 8, 10);
  bed.terrain(8, 11, terrain::kForest);
  bed.orders(kRed, kSoldiers, "oo");
  bed.random.pushWhole(3, 10, 1);
  // 3 leads to getting lost just as 2 does in pushLost; only 1 costs men.
  bed.random.pushWhole(3, 3, 1);
  // The pitch is 60 plus the whole part of a hundred times the fraction: 0.0 gives 60, 0.5 gives
  // 110 and 0.999 gives 159, so both ends of the range are covered.
  bed.random.push(0.0);
  for (int tone = 1; tone < 9; ++tone) bed.random.push(0.5);
  bed.random.push(0.999);
  bed.random.pushWhole(1, 4, 1);
  runArmyTurn(bed.game, kRed, kSoldiers, bed.step);

  EXPECT_EQ(bed.textAt(20, 2, 25), "Botschaft für den König :");
  // The heading fills columns 2 to 26 in the colour of the army's side, which makes column 27 the
  // first one after the colon.
  EXPECT_EQ(bed.attributeAt(20, 2), makeAttribute(kLightRed));
  EXPECT_EQ(bed.attributeAt(20, 27), makeAttribute(kLightGrey));  // no blank after the colon
  EXPECT_EQ(bed.lineText(22), " Truppe  : Soldaten hat sich verlaufen !");
  EXPECT_EQ(bed.attributeAt(22, 2), makeAttribute(kWhite, kGreen));
  const std::vector<double> frequencies = bed.toneFrequencies();
  ASSERT_EQ(frequencies.size(), 10u);
  EXPECT_EQ(frequencies.front(), 60);
  EXPECT_EQ(frequencies[1], 110);
  EXPECT_EQ(frequencies.back(), 159);
  EXPECT_DOUBLE_EQ(bed.frontend.sounds().front().seconds, 3 / 18.2);
  // The new letter replaces the order of this step only.
  EXPECT_EQ(bed.game.state.order(kRed, kSoldiers, 1), 'n');
  EXPECT_EQ(bed.game.state.order(kRed, kSoldiers, 2), 'o');
  // Five blinking waits plus five seconds for the message. The tones add nothing to the simulated
  // clock.
  EXPECT_DOUBLE_EQ(bed.frontend.elapsedSeconds(), 5 * 0.25 + 5);
  EXPECT_EQ(fieldOf(bed.army(kRed, kSoldiers)), (Field{7, 10}));
}

TEST(Forest, LostArmyIsExaminedAgainWhereItsNewLetterLeads) {
  struct Case {
    const char* what;
    Field start;
    std::vector<Field> forests;
    void (*script)(ScriptedRandom&);
    Field end;
    int16_t under;
  };
  // The new letter is applied from the field where the army stands, not from the forest that
  // turned it away. Lost twice from (8, 10): east meets forest, north meets forest at (7, 10),
  // south ends at (9, 10). Sent east again, the army needs a fresh draw, and 7 lets it in. On row
  // 3 a northward letter leaves it where it is.
  const Case cases[] = {
      {"north onto open land, not north-east", {8, 10}, {{8, 11}}, [](ScriptedRandom& r) { pushLost(r, 1); },
       {7, 10}, terrain::kOpenLand},
      {"back west", {8, 10}, {{8, 11}}, [](ScriptedRandom& r) { pushLost(r, 4); }, {8, 9}, terrain::kOpenLand},
      {"lost twice in one step", {8, 10}, {{8, 11}, {7, 10}},
       [](ScriptedRandom& r) {
         pushLost(r, 1);
         pushLost(r, 2);
       },
       {9, 10}, terrain::kOpenLand},
      {"into the same forest, which lets it in", {8, 10}, {{8, 11}},
       [](ScriptedRandom& r) {
         pushLost(r, 3);
         r.pushWhole(7, 10, 1);
       },
       {8, 11}, terrain::kForest},
      {"towards the board edge", {3, 10}, {{3, 11}}, [](ScriptedRandom& r) { pushLost(r, 1); }, {3, 10},
       terrain::kOpenLand},
  };
  for (const Case& c : cases) {
    BattleBoard bed;
    for (const Field& forest : c.forests) bed.terrain(forest.row, forest.column, terrain::kForest);
    bed.place(kRed, kSoldiers, c.start.row, c.start.column);
    bed.orders(kRed, kSoldiers, "o");
    c.script(bed.random);
    runArmyTurn(bed.game, kRed, kSoldiers, bed.step);
    EXPECT_EQ(fieldOf(bed.army(kRed, kSoldiers)), c.end) << c.what;
    EXPECT_EQ(bed.army(kRed, kSoldiers).terrainUnder, c.under) << c.what;
    // An empty queue proves how often the ground was examined: being lost twice uses 26 draws, and
    // re-entering the same forest uses 13 plus one.
    EXPECT_EQ(bed.random.pending(), 0u) << c.what;
  }
}

TEST(Forest, ArmyLosesMenAndStillWalksIn) {
  BattleBoard bed;
  bed.place(kBlue, kSoldiers, 8, 10, 50);
  bed.terrain(8, 11, terrain::kForest);
  bed.orders(kBlue, kSoldiers, "o");
  bed.random.pushWhole(2, 10, 1);
  // 1 out of 3 selects the loss of men; 2 and 3 would make the army wander instead.
  bed.random.pushWhole(1, 3, 1);
  // Each of the twenty tones takes a fraction for the pitch and then a whole number from 1 to 3
  // for the length, so the pushes must alternate. The pitch is 4000 plus the whole part of a
  // thousand times the fraction: 0.0 gives 4000 and 0.9999 gives 4999.
  for (int tone = 0; tone < 20; ++tone) {
    bed.random.push(tone == 0 ? 0.0 : 0.9999);
    bed.random.pushWhole(tone == 0 ? 1 : 3, 3, 1);
  }
  // The men lost, from 1 to 5, are drawn after the tones: 50 less 3 leaves 47.
  bed.random.pushWhole(3, 5, 1);
  runArmyTurn(bed.game, kBlue, kSoldiers, bed.step);

  EXPECT_EQ(bed.attributeAt(20, 2), makeAttribute(kLightBlue));
  EXPECT_EQ(bed.lineText(22), " Truppe  : Soldaten hat  3  Mann verloren !!");
  EXPECT_EQ(bed.attributeAt(22, 2), makeAttribute(kWhite, kGreen));
  const auto& sounds = bed.frontend.sounds();
  ASSERT_EQ(sounds.size(), 20u);
  EXPECT_EQ(sounds.front().frequencyHz, 4000);
  EXPECT_DOUBLE_EQ(sounds.front().seconds, 1 / 18.2);
  EXPECT_EQ(sounds.back().frequencyHz, 4999);
  EXPECT_DOUBLE_EQ(sounds.back().seconds, 3 / 18.2);
  EXPECT_EQ(bed.army(kBlue, kSoldiers).count, 47);
  EXPECT_EQ(fieldOf(bed.army(kBlue, kSoldiers)), (Field{8, 11}));
  EXPECT_DOUBLE_EQ(bed.frontend.elapsedSeconds(), 5 * 0.25 + 5);
}

TEST(Forest, LastMenLostInTheForestDieOutsideIt) {
  // The key is for the death notice, which waits for one.
  BattleBoard bed("x");
  bed.place(kRed, kSoldiers, 8, 10, 2);
  bed.terrain(8, 11, terrain::kForest);
  bed.orders(kRed, kSoldiers, "oo");
  bed.random.pushWhole(1, 10, 1);
  bed.random.pushWhole(1, 3, 1);
  for (int tone = 0; tone < 20; ++tone) {
    bed.random.push(0.5);
    bed.random.pushWhole(2, 3, 1);
  }
  // Five men are to be lost but only two are left, so the count must stop at 0 and not turn
  // negative.
  bed.random.pushWhole(5, 5, 1);
  // The last draw belongs to the death notice and picks the first of its eight words.
  bed.random.pushWhole(1, 8, 1);
  runArmyTurn(bed.game, kRed, kSoldiers, bed.step);

  const Army& army = bed.army(kRed, kSoldiers);
  EXPECT_EQ(army.count, 0);
  EXPECT_EQ(fieldOf(army), (Field{8, 10}));
  EXPECT_EQ(bed.characterOf(8, 10), glyph::kBlank);
  EXPECT_EQ(bed.attributeOf(8, 11), terrain::kForest);
  EXPECT_EQ(bed.lineText(22), " Ihre Truppe : Soldaten ist abgenippelt .");
  const std::vector<double> frequencies = bed.toneFrequencies();
  // Twenty tones for the loss, then the five falling ones of the death notice.
  ASSERT_EQ(frequencies.size(), 25u);
  EXPECT_EQ(std::vector<double>(frequencies.end() - 5, frequencies.end()),
            (std::vector<double>{700, 600, 500, 400, 300}));
  // No five seconds for the loss message: the death notice follows at once.
  EXPECT_DOUBLE_EQ(bed.frontend.elapsedSeconds(), 5 * 0.25);
  EXPECT_EQ(bed.frontend.keysLeft(), 0u);
}

TEST(Mountains, OneInThreeArmiesIsHeldUpButNeverTheDragons) {
  struct Case {
    int army;
    int draw;  // 0: no draw is made
    bool heldUp;
  };
  // Only a 1 out of 3 holds an army up. Dragons have no draw queued because the mountain does not
  // ask for one.
  for (const Case& c : {Case{kKnights, 1, true}, Case{kKnights, 2, false}, Case{kKnights, 3, false},
                        Case{kDragons, 0, false}}) {
    BattleBoard bed;
    bed.place(kRed, c.army, 8, 10);
    bed.terrain(7, 10, terrain::kMountain);
    bed.orders(kRed, c.army, "n");
    if (c.draw != 0) bed.random.pushWhole(c.draw, 3, 1);
    runArmyTurn(bed.game, kRed, c.army, bed.step);
    EXPECT_EQ(bed.random.pending(), 0u);
    const Army& army = bed.army(kRed, c.army);
    if (!c.heldUp) {
      EXPECT_EQ(fieldOf(army), (Field{7, 10})) << c.army << " " << c.draw;
      EXPECT_EQ(army.terrainUnder, terrain::kMountain);
      EXPECT_TRUE(bed.frontend.sounds().empty());
      continue;
    }
    EXPECT_EQ(fieldOf(army), (Field{8, 10}));
    EXPECT_EQ(bed.textAt(20, 2, 25), "Botschaft für den König :");
    EXPECT_EQ(bed.attributeAt(20, 2), makeAttribute(kLightRed));
    EXPECT_EQ(bed.attributeAt(20, 27), makeAttribute(kLightGrey));
    EXPECT_EQ(bed.lineText(22), " Truppe  : Ritter kommt nicht voran !");
    EXPECT_EQ(bed.attributeAt(22, 2), makeAttribute(kWhite, kBrown));
    const auto& sounds = bed.frontend.sounds();
    ASSERT_EQ(sounds.size(), 3u);
    // Pitch and length are fixed here, unlike in the forest, so being held up uses no draw beyond
    // the one that decided it.
    EXPECT_EQ(sounds[0], (SoundEvent{SoundEvent::Kind::Tone, 100, 10 / 18.2}));
    EXPECT_EQ(sounds[1], (SoundEvent{SoundEvent::Kind::Tone, 120, 10 / 18.2}));
    EXPECT_EQ(sounds[2], (SoundEvent{SoundEvent::Kind::Tone, 110, 12 / 18.2}));
    EXPECT_DOUBLE_EQ(bed.frontend.elapsedSeconds(), 5 * 0.25 + 5);
  }
}

TEST(ArmyTurn, BlockOfNoLandscapeColourEndsTheProgramWithTwoBeeps) {
  BattleBoard bed;
  bed.place(kRed, kSoldiers, 8, 10);
  // An attribute that belongs to no landscape, on the field the army is about to enter.
  bed.terrain(8, 11, 3);
  bed.orders(kRed, kSoldiers, "o");
  // Caught by hand so that the status and the empty message can be checked; returning normally
  // counts as a failure.
  try {
    runArmyTurn(bed.game, kRed, kSoldiers, bed.step);
    ADD_FAILURE() << "the game went on";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, exit_status::kError);
    EXPECT_TRUE(end.message.empty());
  }
  EXPECT_EQ(bed.toneFrequencies(), (std::vector<double>{800, 800}));
}

TEST(DeathNotice, NamesTheArmyItsEndAndTheTime) {
  struct Case {
    int side;
    uint8_t nameColour;
    uint8_t timeColour;
  };
  for (const Case& c : {Case{kRed, 0x0C, 0x04}, Case{kBlue, 0x09, 0x01}}) {
    BattleBoard bed("x");
    bed.terrain(8, 10, terrain::kForest);
    bed.place(c.side, kKnights, 8, 10).count = 0;
    // Moves the simulated clock on by 3725 seconds, which is 1 hour, 2 minutes and 5 seconds. The
    // notice then shows 13:02:05, so the clock starts at noon.
    bed.frontend.pause(3725);
    bed.random.pushWhole(4, 8, 1);
    announceDeath(bed.game, c.side, kKnights);
    EXPECT_EQ(bed.lineText(22), " Ihre Truppe : Ritter ist ausgelöscht .");
    // The name is written in the bright colour of the side and the time in its dark one: 0x0C and
    // 0x04 for red, 0x09 and 0x01 for blue.
    EXPECT_EQ(bed.attributeAt(22, 2), c.nameColour);
    EXPECT_EQ(bed.lineText(24), " ┼  um 13:02:05Uhr");
    EXPECT_EQ(bed.attributeAt(24, 2), c.timeColour);
    // The dead army is taken off the board and the forest it stood on comes back.
    EXPECT_EQ(bed.characterOf(8, 10), glyph::kBlock);
    EXPECT_EQ(bed.attributeOf(8, 10), terrain::kForest);
    EXPECT_EQ(bed.toneFrequencies(), (std::vector<double>{700, 600, 500, 400, 300}));
    EXPECT_DOUBLE_EQ(bed.frontend.sounds().front().seconds, 10 / 18.2);
    EXPECT_EQ(bed.frontend.keysLeft(), 0u);
  }
}

TEST(DeathNotice, EachOfTheEightWords) {
  const char* words[] = {"abgenippelt .", "dahingerafft .", "krepiert .",  "ausgelöscht .",
                         "ausgetilgt .",  "weggemetzelt .", "gestorben .", "vernichtend geschlagen ."};
  for (int number = 1; number <= 8; ++number) {
    BattleBoard bed("x");
    bed.place(kRed, kSoldiers, 8, 10).count = 0;
    bed.random.pushWhole(number, 8, 1);
    announceDeath(bed.game, kRed, kSoldiers);
    // The draw counts from 1 and the array from 0, hence the subtraction.
    EXPECT_EQ(bed.lineText(22), std::string(" Ihre Truppe : Soldaten ist ") + words[number - 1]);
  }
}

// Coins for army numbers 1 .. last, all heads (red first) unless given.
void pushCoins(ScriptedRandom& random, int last, int lastCoin) {
  // A coin is tossed for a number even when neither side has such an army on the board. Without
  // these fillers the coin meant for number 7 would be used up by number 1.
  for (int army = 1; army < last; ++army) random.pushWhole(1, 2, 1);
  random.pushWhole(lastCoin, 2, 1);
}

TEST(MovementPhase, AnnouncesItselfWithTheGridOffAndWaitsForAKey) {
  BattleBoard bed("x");
  gridOn(bed.game);
  std::string banner;
  uint8_t bannerColour = 0;
  // Starts as true, so the test also fails if the phase never waits for a key.
  bool gridLeft = true;
  bed.frontend.onBlock([&] {
    banner = bed.textAt(21, 2, 21);
    bannerColour = bed.attributeAt(21, 2);
    gridLeft = bed.characterOf(10, 10) == glyph::kGridDot;
  });
  runMovementPhase(bed.game);
  EXPECT_EQ(banner, " K A M P F P H A S E ");
  EXPECT_EQ(bannerColour, 0x7F);
  EXPECT_FALSE(gridLeft);
  EXPECT_EQ(bed.lineText(21), "");
  EXPECT_EQ(bed.frontend.keysLeft(), 0u);
}

TEST(MovementPhase, FiveStepsInAMoonYearTenInTheSunYear) {
  for (const int phase : {1, 3, 4}) {
    BattleBoard bed("x");
    bed.game.state.yearPhase = static_cast<int16_t>(phase);
    bed.place(kRed, kSoldiers, 8, 10);
    // Ten letters in either kind of year: in a moon year the last five must stay unused, leaving
    // the army at column 15 instead of 20.
    bed.orders(kRed, kSoldiers, "oooooooooo");
    runMovementPhase(bed.game);
    const int steps = phase == 4 ? 10 : 5;
    EXPECT_EQ(bed.game.state.stepsThisRound, steps);
    EXPECT_EQ(bed.army(kRed, kSoldiers).column, 10 + steps) << phase;
  }
}

TEST(MovementPhase, CoinDecidesWhichOfTheTwoArmiesOfANumberGoesFirst) {
  for (const int coin : {1, 2}) {
    BattleBoard bed("x");
    bed.place(kRed, kKnights, 8, 10);
    bed.place(kBlue, kKnights, 12, 10);
    // A mountain ahead of both armies makes the order visible: the first to move takes the draw of
    // 1 and is stopped at column 10, the second takes the 2 and reaches column 11.
    bed.terrain(8, 11, terrain::kMountain);
    bed.terrain(12, 11, terrain::kMountain);
    bed.orders(kRed, kKnights, "o");
    bed.orders(kBlue, kKnights, "o");
    pushCoins(bed.random, kKnights, coin);
    bed.random.pushWhole(1, 3, 1);  // the first to move is held up
    bed.random.pushWhole(2, 3, 1);  // the second climbs
    runMovementPhase(bed.game);
    const int heldUp = coin == 1 ? kRed : kBlue;
    EXPECT_EQ(bed.army(heldUp, kKnights).column, 10) << coin;
    EXPECT_EQ(bed.army(otherSide(heldUp), kKnights).column, 11) << coin;
  }
}

TEST(MovementPhase, BothMagiciansStandingStillAreAskedInTheOrderOfTheCoin) {
  for (const int coin : {1, 2}) {
    BattleBoard bed("x");
    // The "x" above dismisses the banner; each magician then needs a letter and Enter of its own.
    // Neither has orders, which counts as standing still for the whole round.
    bed.type("n\r");
    bed.type("n\r");
    bed.place(kRed, kMagician, 8, 10);
    bed.place(kBlue, kMagician, 12, 40);
    std::vector<uint8_t> askedColours;
    bed.frontend.onBlock([&] {
      // The first key of each answer: the prompt stands there with nothing typed yet.
      if (bed.textAt(20, 2, 21) == "** MAGIE ** (j/n) ?  ") askedColours.push_back(bed.attributeAt(20, 2));
    });
    pushCoins(bed.random, kMagician, coin);
    runMovementPhase(bed.game);
    // Black on red for the red king, black on blue for the blue one; once each per round.
    const std::vector<uint8_t> expected = coin == 1 ? std::vector<uint8_t>{0x40, 0x10} : std::vector<uint8_t>{0x10, 0x40};
    EXPECT_EQ(askedColours, expected) << coin;
    EXPECT_EQ(bed.frontend.keysLeft(), 0u) << coin;
  }
}

TEST(MovementPhase, FallOfTheEnemyCapitalEndsThePhaseAtOnce) {
  for (const int coin : {1, 2}) {
    // Two keys: one for the banner, one used up before the phase returns with the victory.
    BattleBoard bed("xy");
    bed.place(kRed, kSoldiers, 8, 10);
    bed.place(kBlue, kSoldiers, 12, 10);
    bed.place(kBlue, kSoldiers + 1, 14, 10);
    bed.terrain(8, 11, terrain::kBlueCapital);
    bed.orders(kRed, kSoldiers, "ooooo");
    bed.orders(kBlue, kSoldiers, "ooooo");
    bed.orders(kBlue, kSoldiers + 1, "ooooo");
    pushCoins(bed.random, kSoldiers, coin);
    // Drawn when red reaches the capital. Blue's step onto open land uses no draw, so this number
    // stays in place for either coin.
    bed.random.pushWhole(2, 4, 1);  // the walls fall
    const std::optional<Victory> victory = runMovementPhase(bed.game);
    ASSERT_TRUE(victory.has_value()) << coin;
    EXPECT_EQ(victory->winner, kRed);
    EXPECT_TRUE(victory->capitalStormed);
    // Blue's soldiers went first only when the coin said so; the army after them never moved.
    EXPECT_EQ(bed.army(kBlue, kSoldiers).column, coin == 1 ? 10 : 11) << coin;
    EXPECT_EQ(bed.army(kBlue, kSoldiers + 1).column, 10) << coin;
    // The victorious army does not move into the capital; it remains on the field it attacked
    // from.
    EXPECT_EQ(bed.army(kRed, kSoldiers).column, 10) << coin;
    EXPECT_EQ(bed.frontend.keysLeft(), 0u) << coin;
  }
}

TEST(MovementPhase, LaterArmyNumbersSeeWhatEarlierOnesDid) {
  // Red 7 and red 8 both head for (8, 11); 7 always acts first and 8 runs into it.
  BattleBoard bed("x");
  bed.place(kRed, kKnights, 8, 10);
  bed.place(kRed, kKnights + 1, 9, 11);
  bed.orders(kRed, kKnights, "o");
  bed.orders(kRed, kKnights + 1, "n");
  // The coin for number 8 puts blue first, but blue has no such army, so it cannot change the
  // outcome.
  pushCoins(bed.random, kKnights + 1, 2);
  runMovementPhase(bed.game);
  EXPECT_EQ(fieldOf(bed.army(kRed, kKnights)), (Field{8, 11}));
  // Had 8 gone first, it would stand on (8, 11) and 7 would still be at (8, 10).
  EXPECT_EQ(fieldOf(bed.army(kRed, kKnights + 1)), (Field{9, 11}));
}

}  // namespace
}  // namespace tarvos::testing
