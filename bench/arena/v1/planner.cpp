// planner.cpp: the frozen first planner. Every army gets a part (the king holds
// the capital, the magician stays for his spell, the guards watch the capital, the rest march
// on the enemy capital); the round is then played through step by step in the order the
// movement phase takes the armies, each army choosing the step that serves its part best,
// with battles judged by their exact chances.
#include "arena/v1/planner.h"

#include <algorithm>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

#include "ai/battle_odds.h"
#include "battle/battle_rules.h"
#include "battle/terrain_hazards.h"

namespace tarvos::arena::v1 {
// The chances of a battle are counted exactly from the rules, so the frozen planner shares
// the game's own count; only its planning is kept as it was.
using ai::BattleOdds;
using ai::battleOdds;
using ai::Fighter;

namespace {

constexpr int kRows = kLastRow - kFirstRow + 1;
constexpr int kColumns = kLastColumn - kFirstColumn + 1;
constexpr int kFields = kRows * kColumns;
constexpr int kNoField = -1;
constexpr int kFar = 1 << 24;

int fieldOf(int row, int column) { return (row - kFirstRow) * kColumns + (column - kFirstColumn); }
int rowOf(int field) { return field / kColumns + kFirstRow; }
int columnOf(int field) { return field % kColumns + kFirstColumn; }

struct Direction {
  char letter;
  int rowDelta;
  int columnDelta;
};
constexpr std::array<Direction, 4> kDirections = {{{'n', -1, 0}, {'s', 1, 0}, {'w', 0, -1}, {'o', 0, 1}}};

// Where a letter leads from a field: the field itself where the step would leave the board.
int stepFrom(int field, char letter) {
  for (const Direction& direction : kDirections) {
    if (direction.letter != letter) continue;
    const int row = rowOf(field) + direction.rowDelta;
    const int column = columnOf(field) + direction.columnDelta;
    return isBoardField(row, column) ? fieldOf(row, column) : field;
  }
  return field;
}

// Costs are counted in tenths of a step.
constexpr int kStep = 10;

// What a field costs an army that steps onto it, on average: a forest may send it astray
// (about three steps lost and the rest of its route shifted) or cost men; mountains stop one
// army in three, so a field there takes one and a half steps; an enemy city holds one attack
// in four.
constexpr int kStrayCost = 40;
constexpr int kForestCost =
    kStep + kStrayCost * hazards::kForestEventsInTen * hazards::kForestLostInThree / 30 +
    (hazards::kForestMostMenLost + 1) / 2 * hazards::kForestEventsInTen * (3 - hazards::kForestLostInThree) / 30 * 3;
constexpr int kMountainCost = kStep * 3 / (3 - hazards::kMountainStopsInThree);
constexpr int kEnemyCityCost = kStep * 4 / 3;
// An enemy army in the way: a route around it is worth a few steps.
constexpr int kBlockadeCost = 50;
// The king steps into his own cities only when he means to move the capital.
constexpr int kCapitalMoveCost = 5000;

// Motivation rises for every army of the side with a conquest: worth a detour.
constexpr double kConquestValue = 60;
// Men are worth this many tenths of a step each.
constexpr double kManValue = 3;
// An army that loses a battle forgets its orders: the rest of its round is lost.
constexpr double kDefeatCost = 60;
// Beating an enemy that stands close to the own capital.
constexpr double kThreatValue = 150;
// The men of an army that holds the enemy capital: each one lost brings the fall nearer.
constexpr double kCapitalGuardManValue = 30;
constexpr int kThreatDistance = 4 * kStep;
// Every so many rounds of war the king grows bolder (his guards march, then his magician,
// then he himself) and his marching armies less patient, so that a war of the computer
// against itself comes to an end.
constexpr int kPatientRounds = 30;
constexpr int kImpatience = 10;
// Enemies this near the own capital are a danger to it.
constexpr int kDangerDistance = 4 * kStep;
// Stepping onto the enemy capital wins the war three times in four: above everything else.
constexpr double kCapitalValue = 1e6;
constexpr double kLeaveCapitalValue = 1e5;

struct Occupant {
  int side = 0;
  int army = 0;
};

// The board at one moment of the round as the planning imagines it.
struct Scene {
  std::array<int16_t, kFields> terrain{};  // the landscape with the armies lifted off
  std::array<Occupant, kFields> occupant{};
  std::array<Cell, kFields> cells{};  // what the fields show, for the leaders around a battle

  void lift(int field) {
    occupant[field] = {};
    const int16_t code = terrain[field];
    cells[field] = code == terrain::kOpenLand ? Cell{glyph::kBlank, 0} : Cell{glyph::kBlock, static_cast<uint8_t>(code)};
  }
  void place(int field, int side, int army, uint8_t character) {
    occupant[field] = {side, army};
    cells[field] = Cell{character, static_cast<uint8_t>(sideColour(side))};
  }
  bool free(int field) const { return occupant[field].side == 0; }

  Neighbourhood neighbourhood(int field) const {
    return neighbourhoodAround(rowOf(field), columnOf(field),
                               [&](int row, int column) { return cells[fieldOf(row, column)]; });
  }
};

Scene sceneOf(const GameState& state, const TextScreen& board) {
  Scene scene;
  for (int field = 0; field < kFields; ++field) {
    const Cell cell = board.cell(rowOf(field), columnOf(field));
    scene.terrain[field] = cell.character == glyph::kBlock ? cell.attribute : terrain::kOpenLand;
    scene.lift(field);
  }
  for (int side = kRed; side <= kBlue; ++side) {
    for (int number = 1; number <= kArmiesPerSide; ++number) {
      const Army& army = state.army(side, number);
      if (!army.alive() || !isBoardField(army.row, army.column)) continue;
      const int field = fieldOf(army.row, army.column);
      scene.terrain[field] = army.terrainUnder;
      scene.place(field, side, number, static_cast<uint8_t>(army.glyph));
    }
  }
  return scene;
}

using DistanceMap = std::array<int, kFields>;

// The cheapest way from every field to the nearest target, with `cost` the price of stepping
// onto a field.
DistanceMap distancesTo(const std::vector<int>& targets, const std::function<int(int)>& cost) {
  DistanceMap distance;
  distance.fill(kFar);
  using Entry = std::pair<int, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
  for (const int target : targets) {
    distance[target] = 0;
    queue.push({0, target});
  }
  while (!queue.empty()) {
    const auto [d, field] = queue.top();
    queue.pop();
    if (d != distance[field]) continue;
    const int enter = cost(field);
    for (const Direction& direction : kDirections) {
      const int row = rowOf(field) - direction.rowDelta;
      const int column = columnOf(field) - direction.columnDelta;
      if (!isBoardField(row, column)) continue;
      const int from = fieldOf(row, column);
      if (d + enter < distance[from]) {
        distance[from] = d + enter;
        queue.push({distance[from], from});
      }
    }
  }
  return distance;
}

enum class Part { HoldCapital, Stand, Guard, Strike };

Part partOf(int number) {
  if (number == kKing) return Part::HoldCapital;
  if (number == kMagician) return Part::Stand;
  if (number >= 21) return Part::Guard;  // the four kinds of guards
  return Part::Strike;
}

class RoundPlanning {
 public:
  RoundPlanning(const GameState& state, const TextScreen& board, int side, std::mt19937_64& random)
      : state_(state), side_(side), enemy_(otherSide(side)), random_(random), scene_(sceneOf(state, board)) {
    std::vector<int> enemyCapital, ownCapital, enemyCities, guardRing;
    for (int field = 0; field < kFields; ++field) {
      const int16_t code = scene_.terrain[field];
      if (code == capitalCode(enemy_)) enemyCapital.push_back(field);
      if (code == capitalCode(side_)) ownCapital.push_back(field);
      if (code == cityCode(enemy_)) enemyCities.push_back(field);
    }
    // Without a capital in sight (no world should lack one) the enemy cities are the goal,
    // and without those the enemy armies.
    std::vector<int> goal = enemyCapital.empty() ? enemyCities : enemyCapital;
    if (goal.empty()) {
      for (int field = 0; field < kFields; ++field) {
        if (scene_.occupant[field].side == enemy_) goal.push_back(field);
      }
    }
    marchWalking_ = distancesTo(goal, [&](int field) { return enterCost(field, false, false); });
    marchFlying_ = distancesTo(goal, [&](int field) { return enterCost(field, true, false); });
    kingHome_ = distancesTo(ownCapital, [&](int field) { return enterCost(field, false, true); });
    home_ = distancesTo(ownCapital, [&](int field) { return enterCost(field, false, false); });
    // The guards stand on the fields around the capital, where every attacker of the king
    // must first get past one of them.
    // Those still free call the guards that are not there yet.
    for (const int capital : ownCapital) {
      for (const Direction& direction : kDirections) {
        const int field = stepFrom(capital, direction.letter);
        if (field == capital) continue;
        ring_[field] = true;
        if (scene_.occupant[field].side != side_) guardRing.push_back(field);
      }
    }
    if (guardRing.empty()) guardRing = ownCapital;
    guard_ = distancesTo(guardRing, [&](int field) { return enterCost(field, false, false); });
    assignParts();
  }

  RoundPlan plan(int steps, bool enemyOrdersKnown) {
    predictEnemies(steps, enemyOrdersKnown);
    std::array<int, kArmiesPerSide + 1> field{};
    std::array<bool, kArmiesPerSide + 1> stopped{};
    RoundPlan plan;
    for (int number = 1; number <= kArmiesPerSide; ++number) {
      const Army& army = state_.army(side_, number);
      field[number] = army.alive() ? fieldOf(army.row, army.column) : kNoField;
    }
    // The scene starts with every enemy where it stands before the first step.
    for (int step = 1; step <= steps; ++step) {
      for (int number = 1; number <= kArmiesPerSide; ++number) {
        // Enemy army n moves in the same slot as own army n; counted as before it.
        moveEnemy(number, step);
        if (field[number] == kNoField) continue;
        char letter = '0';
        if (!stopped[number]) letter = chooseStep(number, field[number], stopped[number]);
        plan.orders[static_cast<size_t>(number - 1)] += letter;
      }
    }
    return plan;
  }

  std::optional<SpellPlan> spell() const {
    // The magician clears the first forest or mountains on the way of the army nearest to
    // the enemy capital.
    int leader = 0;
    for (int number = 1; number <= kArmiesPerSide; ++number) {
      const Army& army = state_.army(side_, number);
      if (!army.alive() || part_[number] != Part::Strike || number == kDragons) continue;
      const int field = fieldOf(army.row, army.column);
      if (leader == 0 || marchWalking_[field] < marchWalking_[fieldOf(state_.army(side_, leader).row,
                                                                      state_.army(side_, leader).column)]) {
        leader = number;
      }
    }
    if (leader == 0) return std::nullopt;
    int field = fieldOf(state_.army(side_, leader).row, state_.army(side_, leader).column);
    for (int walked = 0; walked < kFields && marchWalking_[field] > 0; ++walked) {
      int next = field;
      for (const Direction& direction : kDirections) {
        const int to = stepFrom(field, direction.letter);
        if (to != field && marchWalking_[to] + enterCost(to, false, false) == marchWalking_[field]) next = to;
      }
      if (next == field) break;
      field = next;
      const int16_t code = scene_.terrain[field];
      if ((code == terrain::kForest || code == terrain::kMountain) && scene_.free(field)) {
        return SpellPlan{rowOf(field), columnOf(field), 'n'};
      }
    }
    return std::nullopt;
  }

 private:
  int enterCost(int field, bool flying, bool king) const {
    const int16_t code = scene_.terrain[field];
    int cost = kStep;
    if (code == terrain::kForest && !flying) cost = kForestCost;
    if (code == terrain::kMountain && !flying) cost = kMountainCost;
    if (code == cityCode(enemy_)) cost = kEnemyCityCost;
    if (king && code == cityCode(side_)) cost = kCapitalMoveCost;
    if (scene_.occupant[field].side == enemy_) cost += kBlockadeCost;
    return cost;
  }

  // Where every enemy army stands after each step: moving by its orders when they are known
  // (onto free fields only), else standing.
  void predictEnemies(int steps, bool enemyOrdersKnown) {
    for (int number = 1; number <= kArmiesPerSide; ++number) {
      const Army& army = state_.army(enemy_, number);
      int field = army.alive() ? fieldOf(army.row, army.column) : kNoField;
      enemyField_[0][number] = field;
      for (int step = 1; step <= steps; ++step) {
        if (field != kNoField && enemyOrdersKnown) {
          const int to = stepFrom(field, state_.order(enemy_, number, step));
          const int16_t code = scene_.terrain[to];
          const bool passable = code != terrain::kMountain && code != capitalCode(side_) && code != cityCode(side_);
          if (to != field && passable && scene_.free(to)) field = to;
        }
        enemyField_[step][number] = field;
      }
      currentEnemyField_[number] = enemyField_[0][number];
    }
  }

  void moveEnemy(int number, int step) {
    const int from = currentEnemyField_[number];
    const int to = enemyField_[step][number];
    if (from == kNoField) return;
    if (to != from && scene_.free(to)) {
      scene_.lift(from);
      scene_.place(to, enemy_, number, static_cast<uint8_t>(state_.army(enemy_, number).glyph));
      currentEnemyField_[number] = to;
    } else {
      // Held up: it stays where it is for the rest of the round.
      for (int later = step; later <= kMaxSteps; ++later) enemyField_[later][number] = from;
    }
  }

  // Enemies close to the own capital call the armies near it home to guard it.
  void assignParts() {
    bool danger = false;
    for (int number = 1; number <= kArmiesPerSide; ++number) {
      const Army& enemy = state_.army(enemy_, number);
      if (enemy.alive() && home_[fieldOf(enemy.row, enemy.column)] <= kDangerDistance) danger = true;
    }
    // A war that drags on makes the king bolder: first his guards march as well, then the
    // magician, at last he himself, so that a war between two computers ends.
    boldness_ = state_.roundNumber / kPatientRounds;
    const int boldness = boldness_;
    for (int number = 1; number <= kArmiesPerSide; ++number) {
      part_[number] = partOf(number);
      if (boldness >= 1 && part_[number] == Part::Guard) part_[number] = Part::Strike;
      if (boldness >= 2 && part_[number] == Part::Stand) part_[number] = Part::Strike;
      if (boldness >= 3 && part_[number] == Part::HoldCapital) part_[number] = Part::Strike;
      const Army& army = state_.army(side_, number);
      if (danger && part_[number] == Part::Strike && army.alive() && number != kDragons &&
          home_[fieldOf(army.row, army.column)] <= kDangerDistance) {
        part_[number] = Part::Guard;
      }
    }
  }

  const DistanceMap& mapFor(int number) const {
    switch (part_[number]) {
      case Part::HoldCapital: return kingHome_;
      case Part::Guard: return guard_;
      case Part::Stand: return guard_;
      case Part::Strike: break;
    }
    return number == kDragons ? marchFlying_ : marchWalking_;
  }

  Fighter fighter(int side, int number, int field) const {
    const Army& army = state_.army(side, number);
    return Fighter{side,
                   number,
                   army.motivation,
                   army.count,
                   army.strength,
                   scene_.terrain[field],
                   leaderBonus(scene_.neighbourhood(field), side)};
  }

  double noise() { return std::uniform_real_distribution<double>(0, 2)(random_); }

  // Chooses the letter of one army for the step and plays it on the scene: `field` follows the
  // army, `stopped` is set when it is expected to lose a battle and forget its orders.
  char chooseStep(int number, int& field, bool& stopped) {
    const int from = field;
    const Part part = part_[number];
    const DistanceMap& distance = mapFor(number);
    // A marching army loses a step by standing; the others are content to stand, a guard
    // around the capital most of all.
    const bool marching = part == Part::Strike;
    const double here = part == Part::Guard && ring_[from] ? 0 : -distance[from];
    // In a war that drags on, standing costs a marching army more and more, so that it
    // rather fights its way on than waits in front of a wall of guards for ever.
    double best = here - (marching ? kStep * (1 + kImpatience * boldness_) : 0) + noise();
    char bestLetter = '0';
    int bestBattle = 0;
    double bestWinChance = 0;
    double bestDefeatChance = 0;
    for (const Direction& direction : kDirections) {
      const int to = stepFrom(from, direction.letter);
      if (to == from || part == Part::Stand) continue;
      const Occupant there = scene_.occupant[to];
      if (there.side == side_) continue;
      double score = 0;
      double winChance = 0;
      double defeatChance = 0;
      if (there.side == enemy_) {
        const bool threat = home_[to] <= kThreatDistance;
        if (part == Part::HoldCapital && scene_.terrain[to] != capitalCode(side_)) continue;
        if (part == Part::Guard && !threat) continue;
        const BattleOdds odds = battleOdds(fighter(side_, number, from), fighter(enemy_, there.army, to));
        winChance = odds.attackerWins;
        defeatChance = odds.defenderWins;
        score = winChance * -(distance[to]) + (1 - winChance) * (-distance[from] - kStep);
        score += kManValue * (odds.defenderLoss - odds.attackerLoss) - defeatChance * kDefeatCost;
        if (threat) score += winChance * kThreatValue;
        if (scene_.terrain[to] == capitalCode(enemy_)) score += kCapitalGuardManValue * odds.defenderLoss;
      } else {
        const int16_t code = scene_.terrain[to];
        if (code == capitalCode(enemy_)) {
          score = kCapitalValue;
        } else if (scene_.terrain[from] == capitalCode(enemy_) && marching) {
          // Standing on the enemy capital after a battle takes nothing: step off and on again.
          score = kLeaveCapitalValue;
        } else {
          score = -(enterCost(to, number == kDragons, part == Part::HoldCapital) + distance[to]);
          if (code == cityCode(enemy_)) score += kConquestValue * 3 / 4;
        }
      }
      score += noise();
      if (score > best) {
        best = score;
        bestLetter = direction.letter;
        bestBattle = there.side == enemy_ ? there.army : 0;
        bestWinChance = winChance;
        bestDefeatChance = defeatChance;
      }
    }
    if (bestLetter == '0') return '0';
    const int to = stepFrom(from, bestLetter);
    const uint8_t character = static_cast<uint8_t>(state_.army(side_, number).glyph);
    if (bestBattle == 0) {
      scene_.lift(from);
      scene_.place(to, side_, number, character);
      field = to;
      return bestLetter;
    }
    if (bestWinChance >= 0.5) {
      // The beaten enemy is pushed back if the field behind it is free; then the winner moves in.
      const Displacement push = retreatDirection(bestLetter, rowOf(to), columnOf(to));
      const int behind = isBoardField(rowOf(to) + push.rowDelta, columnOf(to) + push.columnDelta)
                             ? fieldOf(rowOf(to) + push.rowDelta, columnOf(to) + push.columnDelta)
                             : to;
      int rest = to;
      if (behind != to && scene_.free(behind)) {
        rest = behind;
        scene_.lift(to);
        scene_.place(behind, enemy_, bestBattle, static_cast<uint8_t>(state_.army(enemy_, bestBattle).glyph));
        scene_.lift(from);
        scene_.place(to, side_, number, character);
        field = to;
      }
      // The beaten army forgets its orders.
      currentEnemyField_[bestBattle] = rest;
      for (int later = 0; later <= kMaxSteps; ++later) enemyField_[later][bestBattle] = rest;
    } else if (bestDefeatChance >= 0.4) {
      stopped = true;
    }
    return bestLetter;
  }

  const GameState& state_;
  const int side_;
  const int enemy_;
  std::mt19937_64& random_;
  Scene scene_;
  std::array<Part, kArmiesPerSide + 1> part_{};
  int boldness_ = 0;  // rises every kPatientRounds rounds
  std::array<bool, kFields> ring_{};  // the fields around the own capital
  DistanceMap marchWalking_{}, marchFlying_{}, kingHome_{}, home_{}, guard_{};
  // enemyField_[step][army]: where the enemy army is expected after the step.
  std::array<std::array<int, kArmiesPerSide + 1>, kMaxSteps + 1> enemyField_{};
  // Where each enemy army stands on the scene now.
  std::array<int, kArmiesPerSide + 1> currentEnemyField_{};
};

}  // namespace

RoundPlan Planner::planRound(const GameState& state, const TextScreen& board, int side, int steps,
                             bool enemyOrdersKnown) {
  RoundPlanning planning(state, board, side, random_);
  return planning.plan(steps, enemyOrdersKnown);
}

std::optional<SpellPlan> Planner::planSpell(const GameState& state, const TextScreen& board, int side) {
  RoundPlanning planning(state, board, side, random_);
  return planning.spell();
}

}  // namespace tarvos::arena::v1
