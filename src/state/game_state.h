// game_state.h: the one record of a game: both sides' armies, the orders of the round, the
// landscape, the story, the history of the war and the counters.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/colours.h"

namespace tarvos {

// Sides are numbered as the players know them: 1 is red, 2 is blue.
inline constexpr int kRed = 1;
inline constexpr int kBlue = 2;
inline constexpr int kArmiesPerSide = 26;
inline constexpr int kMaxSteps = 10;
// The years run in a cycle of three moon years and a sun year (phases 1 to 4); the armies
// take 10 steps in the sun year and 5 in a moon year.
inline constexpr int kSunYear = 4;
inline constexpr int stepsForYear(int yearPhase) { return yearPhase == kSunYear ? kMaxSteps : 5; }
inline constexpr int kStoryLines = 18;
inline constexpr int kRecordedRounds = 56;
// The kings' names and the names of world and save files (without the suffix) have at
// most 8 characters, as the old system's file names had.
inline constexpr size_t kMaxNameLength = 8;

inline constexpr int otherSide(int side) { return side == kRed ? kBlue : kRed; }

// Army numbers that the rules name.
inline constexpr int kKing = 1;
inline constexpr int kMagician = 2;
inline constexpr int kGeneral = 3;
inline constexpr int kDragons = 16;
inline constexpr int kFirstSwordsmen = 17;
inline constexpr int kLastSwordsmen = 20;
inline constexpr int kRamGuard = 25;

// Terrain codes are also the colour of the field's solid block.
namespace terrain {
inline constexpr int16_t kOpenLand = kBlack;
inline constexpr int16_t kForest = kGreen;
inline constexpr int16_t kMountain = kBrown;
inline constexpr int16_t kRedCity = kDarkRed;
inline constexpr int16_t kBlueCity = kDarkBlue;
inline constexpr int16_t kRedCapital = kLightRed;
inline constexpr int16_t kBlueCapital = kLightBlue;
// Whether the rules know what an army does on a field of this code.
inline constexpr bool isKnown(int code) {
  return code == kOpenLand || code == kForest || code == kMountain || code == kRedCity || code == kBlueCity ||
         code == kRedCapital || code == kBlueCapital;
}
}  // namespace terrain

// Each side has a light colour (its armies, its messages) and a dark one (its cities).
inline constexpr int16_t sideColour(int side) { return side == kRed ? kLightRed : kLightBlue; }
inline constexpr int16_t darkSideColour(int side) { return side == kRed ? kDarkRed : kDarkBlue; }
inline constexpr int16_t cityCode(int side) { return side == kRed ? terrain::kRedCity : terrain::kBlueCity; }
inline constexpr int16_t capitalCode(int side) { return side == kRed ? terrain::kRedCapital : terrain::kBlueCapital; }

// The board: rows 3..17 and columns 2..76 of the text screen are its 15 × 75 fields.
inline constexpr int kFirstRow = 3;
inline constexpr int kLastRow = 17;
inline constexpr int kFirstColumn = 2;
inline constexpr int kLastColumn = 76;
inline constexpr bool isBoardField(int row, int column) {
  return row >= kFirstRow && row <= kLastRow && column >= kFirstColumn && column <= kLastColumn;
}

// Characters of code page 437 that the board uses.
namespace glyph {
inline constexpr uint8_t kBlank = 32;
inline constexpr uint8_t kBlock = 219;
inline constexpr uint8_t kGridDot = 250;
inline constexpr uint8_t kMagicCursor = 248;
inline constexpr uint8_t kKing = 147;
inline constexpr uint8_t kMagician = 233;
inline constexpr uint8_t kGeneral = 157;
}  // namespace glyph

struct Army {
  std::string typeName;  // code page 437
  int16_t strength = 0;
  int16_t glyph = 0;
  int16_t count = 0;  // 0: the army is dead
  float motivation = 0;
  int16_t row = 0;
  int16_t column = 0;
  int16_t terrainUnder = 0;

  bool alive() const { return count != 0; }
  friend bool operator==(const Army&, const Army&) = default;
};

// Per-side totals the victory screen shows.
struct SideCounters {
  int16_t initialMen = 0;
  int16_t currentMen = 0;
  int16_t deadMen = 0;
  int16_t capitalMoves = 0;
  int16_t cityAttacks = 0;
  int16_t battleWins = 0;
  friend bool operator==(const SideCounters&, const SideCounters&) = default;

  // Sets deadMen from the men the side began with and the men it has now. The counts are
  // 16-bit figures; a hand-made save could make their difference overflow.
  void countDeadMen() {
    deadMen = static_cast<int16_t>(std::clamp(static_cast<int>(initialMen) - currentMen, INT16_MIN, INT16_MAX));
  }
};

struct RoundRecord {
  int16_t cities = 0;
  int16_t men = 0;
  float averageMotivation = 0;
  friend bool operator==(const RoundRecord&, const RoundRecord&) = default;
};

// TerrainMap(x, y) for x = column 0..76 and y = row 0..17.
class TerrainMap {
 public:
  int16_t& at(int x, int y) { return cells_[static_cast<size_t>(y) * kWidth + x]; }
  int16_t at(int x, int y) const { return cells_[static_cast<size_t>(y) * kWidth + x]; }
  void clear() { cells_.fill(0); }
  friend bool operator==(const TerrainMap&, const TerrainMap&) = default;

  static constexpr int kWidth = 77;
  static constexpr int kHeight = 18;

 private:
  std::array<int16_t, kWidth * kHeight> cells_{};
};

struct GameState {
  // Every order starts as "0" (stand still), as after a round's reset.
  GameState() { resetOrders(); }

  // Armies, orders, history and counters are reached by side 1..2, army 1..26,
  // step 1..10 and round 1..56, as the rules count them.
  Army& army(int side, int number) { return armies_[side - 1][number - 1]; }
  const Army& army(int side, int number) const { return armies_[side - 1][number - 1]; }
  char& order(int side, int number, int step) { return orders_[side - 1][number - 1][step - 1]; }
  char order(int side, int number, int step) const { return orders_[side - 1][number - 1][step - 1]; }
  SideCounters& counters(int side) { return counters_[side - 1]; }
  const SideCounters& counters(int side) const { return counters_[side - 1]; }
  RoundRecord& history(int side, int round) { return history_[side - 1][round - 1]; }
  const RoundRecord& history(int side, int round) const { return history_[side - 1][round - 1]; }

  // The men of all armies of a side, the dead adding 0; held to 16 bits, as the counters
  // are, should a hand-made file hold more.
  int16_t menOf(int side) const;

  // Every order of both sides back to "0" (stand still).
  void resetOrders();
  // Sets all ten steps of one army to "0".
  void forgetOrders(int side, int number);

  // The landscape as it is stored: read from a world or a save, brought up to date from the
  // board only when a war is saved or the editor finishes a landscape.
  TerrainMap terrainMap;
  // The landscape as the board shows it now: what spells, conquests and capital moves made of
  // it, and under every army the field it stands on. The board's drawing keeps it in step
  // with the fields' cells; only the fields (columns 2..76 of rows 3..17) are used.
  TerrainMap boardTerrain;
  std::array<std::string, kStoryLines + 1> story;  // line 0 stays empty
  int16_t roundNumber = 0;
  int16_t yearPhase = 0;       // 1, 2, 3 moon years, 4 the sun year
  int16_t stepsThisRound = 0;  // 5 or 10
  float blinkDelay = 0;        // seconds
  std::string worldFileName;   // at most 8 characters, no extension
  std::string redKingName;
  std::string blueKingName;

  friend bool operator==(const GameState&, const GameState&) = default;

 private:
  std::array<std::array<Army, kArmiesPerSide>, 2> armies_{};
  std::array<std::array<std::array<char, kMaxSteps>, kArmiesPerSide>, 2> orders_{};
  std::array<SideCounters, 2> counters_{};
  std::array<std::array<RoundRecord, kRecordedRounds>, 2> history_{};
};

// The fixed troop types of army numbers 1..26, the same on both sides.
struct RosterEntry {
  int16_t strength;
  uint8_t glyph;
  const char* typeName;  // UTF-8 source text
};
const RosterEntry& rosterEntry(int number);
// Copies strength, glyph and typeName of the roster into both sides.
void loadArmyRoster(GameState& state);

}  // namespace tarvos
