// shipped_worlds.cpp: the landscapes, army positions and stories of the worlds that come
// with the game.
#include "support/shipped_worlds.h"

#include <array>
#include <stdexcept>
#include <string_view>

#include "platform/cp437.h"
#include "state/shipped_stories.h"

namespace tarvos::testing {
namespace {

constexpr int kRows = kLastRow - kFirstRow + 1;           // 15
constexpr int kColumns = kLastColumn - kFirstColumn + 1;  // 75
// Armies left of the middle column are red, right of it blue.
constexpr int kMiddleColumn = kColumns / 2;

using Picture = std::array<std::string_view, kRows>;

// Landscape: '.' open land, 'T' forest, '^' mountains, 'r' and 'b' red and blue cities,
// 'R' and 'B' the capitals.
int16_t terrainOf(char c) {
  switch (c) {
    case '.': return terrain::kOpenLand;
    case 'T': return terrain::kForest;
    case '^': return terrain::kMountain;
    case 'r': return terrain::kRedCity;
    case 'b': return terrain::kBlueCity;
    case 'R': return terrain::kRedCapital;
    case 'B': return terrain::kBlueCapital;
    default: throw std::invalid_argument(std::string("unknown landscape character '") + c + "'");
  }
}

// Army positions: the letter of army n is kArmyLetters[n - 1]. The glyph letters a..t are
// their own; K king, Z magician, G general, D dragons, R ram guard, A crossbow guard.
constexpr std::string_view kArmyLetters = "KZGabcdefghijklDmnopqrstRA";

GameState buildWorld(const Picture& landscape, const Picture& armies, const ShippedStory& story) {
  GameState state;
  loadArmyRoster(state);
  for (int r = 0; r < kRows; ++r) {
    if (landscape[r].size() != kColumns || armies[r].size() != kColumns) {
      throw std::invalid_argument("picture row " + std::to_string(r) + " is not 75 fields wide");
    }
    for (int c = 0; c < kColumns; ++c) state.terrainMap.at(kFirstColumn + c, kFirstRow + r) = terrainOf(landscape[r][c]);
  }

  std::array<std::array<bool, kArmiesPerSide>, 2> placed{};
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const char letter = armies[r][c];
      if (letter == '.') continue;
      const size_t index = kArmyLetters.find(letter);
      if (index == std::string_view::npos || c == kMiddleColumn) {
        throw std::invalid_argument(std::string("army '") + letter + "' cannot stand at row " + std::to_string(r));
      }
      const int side = c < kMiddleColumn ? kRed : kBlue;
      if (placed[side - 1][index]) throw std::invalid_argument(std::string("army '") + letter + "' placed twice");
      placed[side - 1][index] = true;
      Army& army = state.army(side, static_cast<int>(index) + 1);
      army.row = static_cast<int16_t>(kFirstRow + r);
      army.column = static_cast<int16_t>(kFirstColumn + c);
    }
  }

  for (int side = kRed; side <= kBlue; ++side) {
    for (int number = 1; number <= kArmiesPerSide; ++number) {
      Army& army = state.army(side, number);
      if (placed[side - 1][number - 1]) {
        for (const TroopValues& troop : fullWarTroops()) {
          if (number >= troop.firstArmy && number <= troop.lastArmy) {
            army.motivation = troop.motivation;
            army.count = static_cast<int16_t>(troop.count);
          }
        }
      } else {
        // An army that stays at home is absent: no men, parked on the top-left field.
        army.row = kFirstRow;
        army.column = kFirstColumn;
      }
      army.terrainUnder = state.terrainMap.at(army.column, army.row);
    }
  }

  for (int line = 1; line <= kStoryLines; ++line) state.story[line] = fromUtf8(story[line - 1]);
  return state;
}

// The full war: Rotfels in the west, Blaustein in the east, a ridge of mountains between
// them with passes, five cities a side.
constexpr Picture kFirstLandscape = {
    "..TTTT................^^....................TTT....^^................TTTT..",
    "..TTTTT.....r..........^^.....TT...^^^^^...TT.....^^..........b.....TTTTT..",
    ".....TT...............^^^....TTTT..^^^^^..TTTT....^^^...............TT.....",
    "......................^^.......TT...^^^...TT.......^^......................",
    "...........TT...........r.........................b...........TT...........",
    "...........TTT...............................................TTT...........",
    "...........TT....TT...........r....^^^^^....b.................TT...........",
    "...R...............................^^^^^...............................B...",
    "..........................TT.......^^^^^.......TT.......TT.................",
    ".....................^^...TTT.................TTT...^^.....................",
    "..TT.................^^r...T...................T...b^^.................TT..",
    ".TTTT...............^^^.............^^^.............^^^...............TTTT.",
    "..TTT.......r.......^^.........TT..^^^^^..TT.........^^.......b.......TTT..",
    "...T...............^^.........TTTT.^^^^^.TTTT.........^^...............T...",
    "...........................TTT.TT.........TT...............................",
};

// Every king in his capital with his guards around him, the army drawn up in front.
constexpr Picture kFirstArmies = {
    "...........................................................................",
    "...........................................................................",
    "...........................................................................",
    "........d..m...................................................m..d........",
    "..........f.....................................................f..........",
    "...s..a...g.....................................................g...a..s...",
    "..Z.q.....h...n.............................................n...h.....q.Z..",
    ".R.K.A.b..i.D.................................................D.i..b.A.K.R.",
    "..G.r.....j...o.............................................o...j.....r.G..",
    "...t..c...k.....................................................k...c..t...",
    "..........l.....................................................l..........",
    "........e..p...................................................p..e........",
    "...........................................................................",
    "...........................................................................",
    "...........................................................................",
};


// The short war: the capitals twenty fields apart with one forest between them.
constexpr Picture kDuellLandscape = {
    "...........................................................................",
    ".........................^^.....................^^.........................",
    "..........TT..............^^...................^^..............TT..........",
    "...........TT........r...............................b........TT...........",
    "............T.................................................T............",
    "..................................TTTTTTT..................................",
    "...........................TT......TTTTT......TT...........................",
    "...........................R........TTT........B...........................",
    "..................................TTTTTTT..................................",
    "...........................TT.................TT...........................",
    "............T.................................................T............",
    "...........TT........r...............................b........TT...........",
    "..........TT..............^^...................^^..............TT..........",
    ".........................^^.....................^^.........................",
    "...........................................................................",
};

// Thirteen armies a side; the others stayed at home.
constexpr Picture kDuellArmies = {
    "...........................................................................",
    "...........................................................................",
    "...........................................................................",
    "..............................d.............d..............................",
    "...........................................................................",
    "............................q..a...........a..q............................",
    "..........................Z.....f.........f.....Z..........................",
    ".........................R.K.A...D.......D...A.K.R.........................",
    "..........................G.....g.........g.....G..........................",
    "............................s.................s............................",
    "...........................................................................",
    "..............................m.............m..............................",
    "...........................................................................",
    "...........................................................................",
    "...........................................................................",
};


}  // namespace

const std::vector<TroopValues>& fullWarTroops() {
  static const std::vector<TroopValues> troops = {
      {1, 1, 9.0f, 25},    // king
      {2, 2, 6.0f, 10},    // magician
      {3, 3, 8.5f, 25},    // general
      {4, 6, 5.0f, 50},    // archers a, b, c
      {7, 8, 8.0f, 40},    // knights d, e
      {9, 15, 4.5f, 60},   // soldiers f .. l
      {16, 16, 3.0f, 20},  // dragons
      {17, 20, 5.0f, 45},  // swordsmen m .. p
      {21, 22, 7.0f, 35},  // morning-star guards q, r
      {23, 24, 7.0f, 40},  // spear guards s, t
      {25, 25, 7.0f, 30},  // ram guard
      {26, 26, 7.0f, 35},  // crossbow guard
  };
  return troops;
}

std::vector<ShippedWorld> shippedWorlds() {
  return {
      {"first.tvr", buildWorld(kFirstLandscape, kFirstArmies, kFirstWorldStory)},
      {"duell.tvr", buildWorld(kDuellLandscape, kDuellArmies, kDuellWorldStory)},
  };
}

}  // namespace tarvos::testing
