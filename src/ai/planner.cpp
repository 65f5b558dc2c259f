// planner.cpp: the computer king's plan for a round. A war is won through motivation: every
// conquest of a city moves all 52 armies, own +1 and enemy -1, and motivation weighs most in
// every battle. So the king first judges the war (the lead in motivation, the cities within
// reach of either side, enemies near his capital and cities) and gives every army a part:
// the king holds the capital with guards on the fields around it, the magician stands for
// his spell, some armies sit in threatened cities, and the rest march on the enemy cities,
// on the enemy capital only once the lead is large. The round is then played through step by
// step in the order the movement phase takes the armies, each army choosing the step that
// serves its part best, with battles judged by their exact chances under the battle rules.
#include "ai/planner.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "ai/battle_odds.h"
#include "ai/rollout.h"
#include "ai/search.h"
#include "battle/battle_rules.h"
#include "battle/terrain_hazards.h"
#include "platform/screens.h"

namespace tarvos::ai {

Terrain terrainOf(const GameState& state) {
  Terrain terrain{};
  for (int row = kFirstRow; row <= kLastRow; ++row) {
    for (int column = kFirstColumn; column <= kLastColumn; ++column) {
      terrain[static_cast<size_t>(fieldIndex(row, column))] = state.boardTerrain.at(column, row);
    }
  }
  return terrain;
}

namespace {

constexpr int kFields = kBoardFields;
constexpr int kNoField = -1;
constexpr int kFar = 1 << 26;

int rowOf(int field) { return field / kBoardColumns + kFirstRow; }
int columnOf(int field) { return field % kBoardColumns + kFirstColumn; }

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
    return isBoardField(row, column) ? fieldIndex(row, column) : field;
  }
  return field;
}


// Costs are counted in hundredths of a step.
constexpr int kStep = 100;
// Men are worth this many hundredths of a step each.
constexpr int kManValue = 30;

// What a field costs an army that steps onto it, on average: a forest may send it astray
// (about four steps lost and the rest of its route shifted) or cost it one to five men;
// mountains stop one army in three, so a field there takes one and a half steps; an enemy
// city holds one attack in four. Products come before the divisions so that no share of a
// chance is lost to whole numbers.
constexpr int kStrayCost = 4 * kStep;
constexpr int kForestMeanMenLost = (1 + hazards::kForestMostMenLost) / 2;
constexpr int kForestCost =
    kStep + kStrayCost * hazards::kForestEventsInTen * hazards::kForestLostInThree / 30 +
    kForestMeanMenLost * kManValue * hazards::kForestEventsInTen * (3 - hazards::kForestLostInThree) / 30;
static_assert(kForestCost > kStep + kStrayCost * hazards::kForestEventsInTen * hazards::kForestLostInThree / 30,
              "the men a forest costs must count");
constexpr int kMountainCost = kStep * 3 / (3 - hazards::kMountainStopsInThree);
constexpr int kEnemyCityCost = kStep * 4 / 3;
// An enemy army in the way: a route around it is worth a few steps.
constexpr int kBlockadeCost = 5 * kStep;
// The king steps into his own cities only when he means to move the capital.
constexpr int kCapitalMoveCost = 500 * kStep;

// A conquest moves the motivation of all 52 armies: worth a long detour.
constexpr double kConquestValue = 12 * kStep;
// An army that loses a battle forgets its orders: the rest of its round is lost.
constexpr double kDefeatCost = 6 * kStep;
// Beating an enemy that stands close to the own capital or a threatened own city.
constexpr double kThreatValue = 15 * kStep;
// The men of an army that holds the enemy capital: each one lost brings the fall nearer.
constexpr double kCapitalGuardManValue = 10 * kManValue;
constexpr int kThreatDistance = 4 * kStep;
// Stepping onto the enemy capital wins the war three times in four: above everything else.
constexpr double kCapitalValue = 1e8;
constexpr double kLeaveCapitalValue = 1e7;
// While the enemy still holds cities, its capital counts as this much farther away than it
// is: the cities fall first. Once the own side leads by kStormLead in mean motivation, or the
// enemy has no city left, the capital is the goal.
constexpr int kCapitalDelay = 12 * kStep;
constexpr double kStormLead = 2.0;
// A city of the own side that an enemy can reach within this is guarded by the nearest army
// that can be there first.
constexpr int kCityWatchDistance = 9 * kStep;
// The hard level watches its cities from farther, keeps a city an enemy is this near to,
// and counts an enemy city as the more out of the way the nearer an enemy army is to it,
// up to kContestedReach.
constexpr int kHardCityWatch = 14 * kStep;
constexpr int kKeepCityReach = 4 * kStep;
constexpr int kContestedReach = 6 * kStep;
// Armies nearer to the capital than an enemy this near to it take the guards' places.
constexpr int kRingHorizon = 12 * kStep;
// Every so many rounds of war the king grows bolder (his guards march, then his magician,
// then he himself) and his marching armies less patient, so that a war of the computer
// against itself comes to an end.
constexpr int kPatientRounds = 20;
constexpr int kImpatience = 10;
// The siege of a held enemy capital: the marching armies wait this far from it, count those
// that are nearer than kGatherReach, and attack once kAssaultArmies of them are there with
// half as many men again as the enemies in and around the ring (or all there are).
constexpr int kSiegeLine = 4 * kStep;
constexpr int kGatherReach = 9 * kStep;
constexpr int kAssaultArmies = 4;
constexpr double kLoneDefeatChance = 0.25;
// An army of the assault attacks a defender of the ring at every step, also where it can
// only hope for a draw: each draw costs the defenders men that the ring cannot replace.
constexpr double kAssaultValue = 4 * kStep;

struct Occupant {
  int side = 0;
  int army = 0;
};

// The board at one moment of the round as the planning imagines it.
struct Scene {
  Terrain terrain{};  // the landscape with the armies lifted off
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
                               [&](int row, int column) { return cells[fieldIndex(row, column)]; });
  }
};

Scene sceneOf(const GameState& state, const Terrain& terrain) {
  Scene scene;
  scene.terrain = terrain;
  for (int field = 0; field < kFields; ++field) scene.lift(field);
  for (int side = kRed; side <= kBlue; ++side) {
    for (int number = 1; number <= kArmiesPerSide; ++number) {
      const Army& army = state.army(side, number);
      if (!army.alive() || !isBoardField(army.row, army.column)) continue;
      scene.place(fieldIndex(army.row, army.column), side, number, static_cast<uint8_t>(army.glyph));
    }
  }
  return scene;
}

using DistanceMap = std::array<int, kFields>;

// A field to reach, counted as `head` farther away than it is.
struct Target {
  int field;
  int head = 0;
};

// The fields one step away from each field, kNoField where the board ends.
using Neighbours = std::array<std::array<int16_t, kDirections.size()>, kFields>;

const Neighbours& neighbours() {
  static const Neighbours table = [] {
    Neighbours fields{};
    for (int field = 0; field < kFields; ++field) {
      for (size_t k = 0; k < kDirections.size(); ++k) {
        const int row = rowOf(field) - kDirections[k].rowDelta;
        const int column = columnOf(field) - kDirections[k].columnDelta;
        fields[static_cast<size_t>(field)][k] = static_cast<int16_t>(isBoardField(row, column) ? fieldIndex(row, column) : kNoField);
      }
    }
    return fields;
  }();
  return table;
}

// The cheapest way from every field to the nearest target (or, the other way round, from the
// nearest of them to every field), with `cost` the price of stepping onto a field. With a
// `limit`, only the ways up to it are sure; farther fields may be left farther than they
// are, but never nearer.
//
// Every step costs at least kStep, so the fields are taken in buckets of ways a kStep wide, in
// any order within a bucket: no field of a bucket can shorten the way of another of the same
// bucket, and each field's way is final when its bucket comes. The buckets are used round and
// round, enough of them for the dearest step.
constexpr int kBuckets = 1024;
static_assert((std::max(kForestCost, kCapitalMoveCost) + kBlockadeCost) / kStep + 1 < kBuckets,
              "a step must not reach round the ring of buckets");

// The fields waiting in the buckets, as lists threaded through one array: a field is put in
// once for each time its way gets shorter, which happens at most once from each neighbour,
// besides its once as a target. Small numbers keep it all close at hand for the processor.
struct BucketQueue {
  static constexpr int kEntries = (1 + static_cast<int>(kDirections.size())) * kFields;
  static_assert(kEntries <= INT16_MAX, "entries are counted in 16 bits");
  std::array<int16_t, kBuckets> head;
  std::array<int16_t, kEntries> field;
  std::array<int16_t, kEntries> next;

  BucketQueue() { head.fill(kNoField); }
};

// `cost(field)` is the price of stepping onto the field.
template <bool kFromTargets, typename Cost>
DistanceMap waysBetween(const std::vector<Target>& targets, const Cost& cost, int limit) {
  DistanceMap distance;
  distance.fill(kFar);
  std::array<bool, kFields> done{};
  BucketQueue queue;
  int used = 0;
  int pending = 0;
  const auto push = [&](int way, int f) {
    int16_t& head = queue.head[static_cast<unsigned>(way / kStep) % kBuckets];
    queue.field[static_cast<size_t>(used)] = static_cast<int16_t>(f);
    queue.next[static_cast<size_t>(used)] = head;
    head = static_cast<int16_t>(used++);
    ++pending;
  };
  // Each target field once, at the smallest head it is given.
  int first = kFar;
  for (const Target& target : targets) {
    if (target.head >= distance[target.field]) continue;
    distance[target.field] = target.head;
    first = std::min(first, target.head / kStep);
  }
  std::array<bool, kFields> queued{};
  for (const Target& target : targets) {
    if (queued[target.field]) continue;
    queued[target.field] = true;
    push(distance[target.field], target.field);
  }
  const Neighbours& beside = neighbours();
  for (int bucket = first; pending > 0 && bucket <= limit / kStep; ++bucket) {
    int16_t& head = queue.head[static_cast<unsigned>(bucket) % kBuckets];
    // A step leads into a later bucket, never into this one: the list does not grow meanwhile.
    for (int entry = head; entry != kNoField; entry = queue.next[static_cast<size_t>(entry)]) {
      --pending;
      const int field = queue.field[static_cast<size_t>(entry)];
      if (done[field]) continue;
      done[field] = true;
      // Towards the targets the step from a neighbour enters this field; away from them, it
      // enters the neighbour.
      const int toHere = kFromTargets ? 0 : distance[field] + cost(field);
      for (const int other : beside[static_cast<size_t>(field)]) {
        if (other == kNoField) continue;
        const int reached = kFromTargets ? distance[field] + cost(other) : toHere;
        if (reached < distance[other]) {
          distance[other] = reached;
          push(reached, other);
        }
      }
    }
    head = kNoField;
  }
  return distance;
}

template <typename Cost>
DistanceMap distancesTo(const std::vector<Target>& targets, const Cost& cost, int limit = kFar) {
  return waysBetween<false>(targets, cost, limit);
}

// The cheapest way from the nearest of the armies on `fields` to every field.
template <typename Cost>
DistanceMap distancesFrom(const std::vector<Target>& fields, const Cost& cost, int limit = kFar) {
  return waysBetween<true>(fields, cost, limit);
}

std::vector<Target> targetsOf(const std::vector<int>& fields, int head = 0) {
  std::vector<Target> targets;
  for (const int field : fields) targets.push_back({field, head});
  return targets;
}

enum class Part { HoldCapital, Stand, Guard, Strike, HoldCity };

Part partOf(int number) {
  if (number == kKing) return Part::HoldCapital;
  if (number == kMagician) return Part::Stand;
  if (number >= 21 && number <= 24) return Part::Guard;  // four guards for the four fields around the capital
  return Part::Strike;
}

// What the level changes in the planning.
struct Style {
  bool knowsCities;  // takes, holds and rings cities and capital, storms only with a lead
  double noise;      // the spread of chance in every choice, in hundredths of a step
  int dangerDistance;  // enemies this near the own capital are a danger to it
  bool storm = false;  // marches on the enemy capital whatever the lead
  bool gathers = false;  // gathers its armies before a held capital and attacks its ring with all at once
  int cityWatch = kCityWatchDistance;  // an own city an enemy can reach within this is held
  int keepsCity = 0;  // a marching army stays in an own city an enemy can reach within this
  bool safeCitiesFirst = false;  // takes the enemy cities far from enemy armies before those near them
  bool escorts = false;     // the general walks beside the armies about to fight
  bool ramsCities = false;  // the ram guard goes for enemies in their cities and capital
  bool foreseesThreats = false;  // judges a trial also by the cities and capital it leaves open
};

Style styleOf(Level level) {
  // A beginner's opponent marches on the capital alone, as the first planner did, and
  // dithers more; the chance in a choice keeps two armies from blocking each other alike.
  if (level == Level::Easy) return {false, 3 * kStep, 4 * kStep};
  Style style{true, kStep, 7 * kStep};
  if (level != Level::Hard) return style;
  // The best play knows that a city is won by whoever stands in it first: it holds its own
  // long before an enemy is near, does not leave one it took to an enemy close by, and takes
  // first the enemy cities that the enemy will not win straight back.
  style.gathers = true;
  style.cityWatch = kHardCityWatch;
  style.keepsCity = kKeepCityReach;
  style.safeCitiesFirst = true;
  style.escorts = true;
  style.ramsCities = true;
  style.foreseesThreats = true;
  return style;
}

class RoundPlanning {
 public:
  RoundPlanning(const GameState& state, const Terrain& terrain, int side, const Style& style, std::mt19937_64& random,
                KnownOdds& odds)
      : state_(state), side_(side), enemy_(otherSide(side)), style_(style), random_(random), odds_(odds),
        scene_(sceneOf(state, terrain)) {
    for (int field = 0; field < kFields; ++field) {
      const int16_t code = scene_.terrain[field];
      if (code == capitalCode(enemy_)) enemyCapital_.push_back(field);
      if (code == capitalCode(side_)) ownCapital_.push_back(field);
      if (code == cityCode(enemy_)) enemyCities_.push_back(field);
      if (code == cityCode(side_)) ownCities_.push_back(field);
    }
    lead_ = meanMotivation(state, side_) - meanMotivation(state, enemy_);
    boldness_ = state_.roundNumber / kPatientRounds;
    buildMarchMaps();
    // Only the living king walks by his own map, and only the living dragons fly (below).
    if (state_.army(side_, kKing).alive()) {
      kingHome_ = distancesTo(targetsOf(ownCapital_), [&](int field) { return enterCost(field, false, true); });
    }
    home_ = distancesTo(targetsOf(ownCapital_), [&](int field) { return enterCost(field, false, false); });
    // The guards stand on the fields around the capital, where every attacker of the king
    // must first get past one of them. Those still free call the guards not there yet.
    std::vector<int> guardRing;
    for (const int capital : ownCapital_) {
      for (const Direction& direction : kDirections) {
        const int field = stepFrom(capital, direction.letter);
        if (field == capital) continue;
        ring_[field] = true;
        if (scene_.occupant[field].side != side_) guardRing.push_back(field);
      }
    }
    if (guardRing.empty()) guardRing = ownCapital_;
    guard_ = distancesTo(targetsOf(guardRing), [&](int field) { return enterCost(field, false, false); });
    assignParts();
    prepareSiege();
  }

  // The enemy's orders are not known: its armies are expected where they stand; the trials
  // of the search see them move.
  RoundPlan plan(int steps) {
    std::array<int, kArmiesPerSide + 1> field{};
    std::array<bool, kArmiesPerSide + 1> stopped{};
    RoundPlan plan;
    for (int number = 1; number <= kArmiesPerSide; ++number) {
      const Army& army = state_.army(side_, number);
      field[number] = army.alive() ? fieldIndex(army.row, army.column) : kNoField;
    }
    buildRamMap();
    for (int step = 1; step <= steps; ++step) {
      buildEscortMap();
      for (int number = 1; number <= kArmiesPerSide; ++number) {
        if (field[number] == kNoField) continue;
        char letter = '0';
        if (!stopped[number]) letter = chooseStep(number, field[number], stopped[number]);
        plan.orders[static_cast<size_t>(number - 1)] += letter;
      }
    }
    if (style_.knowsCities && nearestEnemy_ <= kRingHorizon) stepInForTheKing(plan, field);
    return plan;
  }

  // A guard beside the capital who would stand all round is told to step onto it at every
  // step instead: while the king stands there the step is blocked and costs nothing, but
  // should the king fall in the round, the capital is not left empty for the enemy beside
  // it. Only where the field beyond the capital is held too (or off the board), so that a
  // guard who got in stays in.
  void stepInForTheKing(RoundPlan& plan, const std::array<int, kArmiesPerSide + 1>& field) const {
    for (int number = 2; number <= kArmiesPerSide; ++number) {
      std::string& letters = plan.orders[static_cast<size_t>(number - 1)];
      if (field[number] == kNoField || part_[number] != Part::Guard || !ring_[field[number]]) continue;
      if (letters.find_first_not_of('0') != std::string::npos) continue;
      for (const Direction& direction : kDirections) {
        const int capital = stepFrom(field[number], direction.letter);
        if (scene_.terrain[capital] != capitalCode(side_)) continue;
        const int beyond = stepFrom(capital, direction.letter);
        if (beyond != capital && scene_.occupant[beyond].side != side_) continue;
        letters.assign(letters.size(), direction.letter);
        break;
      }
    }
  }

  std::optional<SpellPlan> spell() {
    if (const std::optional<SpellPlan> shield = shieldSpell()) return shield;
    // The magician clears the first forest or mountains on the way of the army nearest to
    // its goal.
    int leader = 0;
    for (int number = 1; number <= kArmiesPerSide; ++number) {
      const Army& army = state_.army(side_, number);
      if (!army.alive() || part_[number] != Part::Strike || number == kDragons) continue;
      const int field = fieldIndex(army.row, army.column);
      if (leader == 0 || marchWalking_[field] < marchWalking_[fieldOfArmy(side_, leader)]) leader = number;
    }
    if (leader == 0) return std::nullopt;
    int field = fieldOfArmy(side_, leader);
    for (int walked = 0; walked < kFields && marchWalking_[field] > 0; ++walked) {
      const int next = nextOnWay(field, marchWalking_, false);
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
  int fieldOfArmy(int side, int number) const {
    const Army& army = state_.army(side, number);
    return fieldIndex(army.row, army.column);
  }

  // The next field on the cheapest way down a distance map.
  int nextOnWay(int field, const DistanceMap& distance, bool flying) const {
    int next = field;
    for (const Direction& direction : kDirections) {
      const int to = stepFrom(field, direction.letter);
      if (to != field && distance[to] + enterCost(to, flying, false) == distance[field]) next = to;
    }
    return next;
  }

  // A walking enemy close to the own capital: forest or mountains raised on open land on its
  // way may stop it or lead it astray, and make its attack from there weak. Most armies fight
  // worst out of mountains, which also stop one in three; but the general fights better out
  // of mountains than out of a forest, and swordsmen fight well out of mountains and badly
  // out of a forest: against those the forest blocks the way.
  std::optional<SpellPlan> shieldSpell() const {
    if (!style_.knowsCities) return std::nullopt;
    int nearest = 0;
    for (int number = 1; number <= kArmiesPerSide; ++number) {
      const Army& army = state_.army(enemy_, number);
      if (!army.alive() || number == kDragons) continue;
      const int field = fieldIndex(army.row, army.column);
      if (home_[field] <= 3 * kStep && (nearest == 0 || home_[field] < home_[fieldOfArmy(enemy_, nearest)])) {
        nearest = number;
      }
    }
    if (nearest == 0) return std::nullopt;
    const int from = fieldOfArmy(enemy_, nearest);
    const int next = nextOnWay(from, home_, false);
    if (next == from || scene_.terrain[next] != terrain::kOpenLand || !scene_.free(next)) return std::nullopt;
    // What the enemy would attack from the new field: the next field on its way.
    const int16_t beyond = scene_.terrain[nextOnWay(next, home_, false)];
    const auto bonusOn = [&](int16_t land) {
      return terrainBonus(Role::Attacker, enemy_, nearest, land, beyond).value;
    };
    const char letter = bonusOn(terrain::kForest) < bonusOn(terrain::kMountain) ? 'w' : 'g';
    return SpellPlan{rowOf(next), columnOf(next), letter};
  }

  // What the land costs a step onto the field, whoever stands there.
  int landCost(int field, bool flying) const {
    const int16_t code = scene_.terrain[field];
    if (code == terrain::kForest && !flying) return kForestCost;
    if (code == terrain::kMountain && !flying) return kMountainCost;
    if (code == cityCode(enemy_)) return kEnemyCityCost;
    return kStep;
  }

  int enterCost(int field, bool flying, bool king) const {
    int cost = landCost(field, flying);
    if (king && scene_.terrain[field] == cityCode(side_)) cost = kCapitalMoveCost;
    if (scene_.occupant[field].side == enemy_) cost += kBlockadeCost;
    return cost;
  }

  // A ring of guards around the enemy king is not worn down one army at a time: one army
  // alone beside it is beaten by every guard in turn, with the king's bonus beside them. So
  // while the storm on the capital is on, the marching armies wait outside the ring's reach
  // until enough of them are near, and then all attack together, every step, each battle
  // a draw that costs the defenders men until a gap opens and the next army walks in.
  void prepareSiege() {
    if (!style_.gathers || !storming_ || enemyCapital_.empty()) return;
    toEnemyCapital_ = distancesTo(targetsOf(enemyCapital_), [&](int field) { return landCost(field, false); });
    for (const int capital : enemyCapital_) {
      fortress_[capital] = true;
      for (const Direction& direction : kDirections) fortress_[stepFrom(capital, direction.letter)] = true;
    }
    int defenderMen = 0;
    int strongest = 0;  // the defender on the capital, else the one of the ring with most men
    for (int number = 1; number <= kArmiesPerSide; ++number) {
      const Army& army = state_.army(enemy_, number);
      const int field = fieldOfArmy(enemy_, number);
      if (!army.alive()) continue;
      if (fortress_[field] || toEnemyCapital_[field] <= kSiegeLine) defenderMen += army.count;
      if (!fortress_[field]) continue;
      const bool onCapital = scene_.terrain[field] == capitalCode(enemy_);
      if (strongest == 0 || onCapital || (scene_.terrain[fieldOfArmy(enemy_, strongest)] != capitalCode(enemy_) &&
                                          army.count > state_.army(enemy_, strongest).count)) {
        strongest = number;
      }
    }
    // Nobody holds the capital or its ring: nothing to gather for.
    if (defenderMen == 0) return;
    besieging_ = true;
    int strikers = 0, gathered = 0, gatheredMen = 0;
    for (int number = 1; number <= kArmiesPerSide; ++number) {
      const Army& army = state_.army(side_, number);
      if (!army.alive() || part_[number] != Part::Strike) continue;
      ++strikers;
      const int field = fieldOfArmy(side_, number);
      // Only an army that the ring would beat outright waits for the others: a strong one
      // wears the ring down as well alone, and waiting gives the enemy time.
      if (strongest != 0) {
        const int at = fieldOfArmy(enemy_, strongest);
        waits_[number] = odds_.of(fighter(side_, number, field), fighter(enemy_, strongest, at)).defenderWins >=
                         kLoneDefeatChance;
      }
      if (toEnemyCapital_[field] > kGatherReach) continue;
      ++gathered;
      gatheredMen += army.count;
    }
    assault_ = boldness_ >= 1 || gathered >= strikers ||
               (gathered >= kAssaultArmies && 2 * gatheredMen >= 3 * defenderMen);
  }

  // The marching armies' goal: the enemy cities first, then its capital.
  void buildMarchMaps() {
    std::vector<Target> goal;
    const bool storm = style_.storm || !style_.knowsCities || enemyCities_.empty() || lead_ >= kStormLead || boldness_ >= 1;
    storming_ = storm;
    for (const int field : enemyCapital_) goal.push_back({field, storm ? 0 : kCapitalDelay});
    if (style_.knowsCities) {
      for (const int field : enemyCities_) {
        if (scene_.terrain[field] != cityCode(enemy_)) continue;
        int head = storm ? kCapitalDelay / 2 : 0;
        if (style_.safeCitiesFirst) {
          head += std::max(0, kContestedReach - enemyReach()[field]);
        }
        goal.push_back({field, head});
      }
    }
    // Without a capital in sight (no world should lack one) the enemy cities are the goal,
    // and without those the enemy armies.
    if (goal.empty()) goal = targetsOf(enemyCities_);
    if (goal.empty()) {
      for (int field = 0; field < kFields; ++field) {
        if (scene_.occupant[field].side == enemy_) goal.push_back({field});
      }
    }
    marchWalking_ = distancesTo(goal, [&](int field) { return enterCost(field, false, false); });
    if (state_.army(side_, kDragons).alive()) {
      marchFlying_ = distancesTo(goal, [&](int field) { return enterCost(field, true, false); });
    }
  }

  // Enemies close to the own capital call the armies near it home to guard it; an own city
  // that an enemy can reach soon is held by the army that can be there first.
  void assignParts() {
    // The nearest enemy to the capital calls home every army that can be there as soon as it.
    int nearestEnemy = kFar;
    for (int number = 1; number <= kArmiesPerSide; ++number) {
      if (state_.army(enemy_, number).alive()) nearestEnemy = std::min(nearestEnemy, home_[fieldOfArmy(enemy_, number)]);
    }
    nearestEnemy_ = nearestEnemy;
    const bool danger = nearestEnemy <= style_.dangerDistance;
    const int callHome = std::max(style_.dangerDistance, nearestEnemy + 2 * kStep);
    // A war that drags on makes the king bolder: first his guards march as well, then the
    // magician, at last he himself, so that a war between two computers ends.
    for (int number = 1; number <= kArmiesPerSide; ++number) {
      part_[number] = partOf(number);
      if (boldness_ >= 1 && part_[number] == Part::Guard) part_[number] = Part::Strike;
      if (boldness_ >= 2 && part_[number] == Part::Stand) part_[number] = Part::Strike;
      if (boldness_ >= 3 && part_[number] == Part::HoldCapital) part_[number] = Part::Strike;
      const Army& army = state_.army(side_, number);
      if (danger && part_[number] == Part::Strike && army.alive() && number != kDragons &&
          home_[fieldOfArmy(side_, number)] <= callHome) {
        part_[number] = Part::Guard;
      }
    }
    if (style_.knowsCities) {
      if (!state_.army(side_, kKing).alive() && boldness_ < 3) chooseCapitalHolder();
      chooseRingGuards();
      // In a war that drags on the cities are left to themselves too: two armies that each
      // hold a city against the other would wait for ever.
      if (boldness_ < 1) assignCityHolders();
    }
  }

  // Without its king the capital stands empty and falls to the first enemy beside it: the
  // army nearest to it holds it in his place, the one with more men where two are as near.
  void chooseCapitalHolder() {
    int holder = 0;
    for (int number = 1; number <= kArmiesPerSide; ++number) {
      const Army& army = state_.army(side_, number);
      if (!army.alive() || number == kMagician) continue;
      const int way = home_[fieldOfArmy(side_, number)];
      if (holder == 0 || way < home_[fieldOfArmy(side_, holder)] ||
          (way == home_[fieldOfArmy(side_, holder)] && army.count > state_.army(side_, holder).count)) {
        holder = number;
      }
    }
    if (holder != 0) part_[holder] = Part::HoldCapital;
  }

  // The fields around the capital are held by the four guards or by armies near the capital
  // that are nearer to the ring than they, so that the ring stands before an enemy arrives.
  void chooseRingGuards() {
    if (boldness_ >= 1) return;
    std::vector<std::pair<int, int>> candidates;  // way to the ring, army
    for (int number = 1; number <= kArmiesPerSide; ++number) {
      if (!state_.army(side_, number).alive() || number == kDragons || number == kRamGuard) continue;
      const int field = fieldOfArmy(side_, number);
      const int way = ring_[field] ? 0 : guard_[field];
      // An army beside the king is worth most before the enemy comes: one enemy beside the
      // capital attacks the king at every step, and every draw costs him men.
      const bool inTime = nearestEnemy_ <= kRingHorizon && way < nearestEnemy_;
      if (part_[number] == Part::Guard || (part_[number] == Part::Strike && (way <= style_.dangerDistance || inTime))) {
        candidates.push_back({way, number});
      }
    }
    std::sort(candidates.begin(), candidates.end());
    // A guard that others replace marches; armies called home by a danger stay home.
    for (size_t rank = 0; rank < candidates.size(); ++rank) {
      const int number = candidates[rank].second;
      if (rank < 4) part_[number] = Part::Guard;
      else if (partOf(number) == Part::Guard) part_[number] = Part::Strike;
    }
  }

  void assignCityHolders() {
    if (ownCities_.empty()) return;
    const auto cost = [&](int field) { return enterCost(field, false, false); };
    // The way of the nearest enemy to every city: only the ways up to the watch distance
    // count, and only a threatened city's holder needs the way from everywhere to it.
    std::vector<Target> enemies;
    for (int number = 1; number <= kArmiesPerSide; ++number) {
      const Army& army = state_.army(enemy_, number);
      if (army.alive() && isBoardField(army.row, army.column)) enemies.push_back({fieldOfArmy(enemy_, number)});
    }
    const DistanceMap enemyWays = distancesFrom(enemies, cost, style_.cityWatch);
    for (const int city : ownCities_) {
      const int enemyReach = enemyWays[city];
      if (enemyReach > style_.cityWatch) continue;
      const DistanceMap toCity = distancesTo({{city}}, cost);
      int holder = 0;
      for (int number = 1; number <= kArmiesPerSide; ++number) {
        if (!state_.army(side_, number).alive() || part_[number] != Part::Strike) continue;
        const int reach = toCity[fieldOfArmy(side_, number)];
        if (reach <= enemyReach + kStep && (holder == 0 || reach < toCity[fieldOfArmy(side_, holder)])) holder = number;
      }
      if (holder == 0) continue;
      part_[holder] = Part::HoldCity;
      holdMaps_[static_cast<size_t>(holder)] = toCity;
    }
  }

  const DistanceMap& mapFor(int number) const {
    switch (part_[number]) {
      case Part::HoldCapital: return number == kKing ? kingHome_ : home_;
      case Part::Guard: return guard_;
      case Part::Stand: return guard_;
      case Part::HoldCity: return holdMaps_[static_cast<size_t>(number)];
      case Part::Strike: break;
    }
    if (number == kGeneral && escorting_) return escort_;
    if (number == kRamGuard && ramming_) return ram_;
    return number == kDragons ? marchFlying_ : marchWalking_;
  }

  // The fields beside the own armies that an enemy stands close to: there the general's
  // bonus counts in their battles, whoever attacks.
  void buildEscortMap() {
    escorting_ = false;
    if (!style_.escorts || part_[kGeneral] != Part::Strike || !state_.army(side_, kGeneral).alive()) return;
    std::vector<int> beside;
    for (int field = 0; field < kFields; ++field) {
      const Occupant own = scene_.occupant[field];
      if (own.side != side_ || own.army == kGeneral || own.army == kKing) continue;
      bool nearEnemy = false;
      for (int dr = -2; dr <= 2 && !nearEnemy; ++dr) {
        for (int dc = -2; dc <= 2 && !nearEnemy; ++dc) {
          if (std::abs(dr) + std::abs(dc) > 2 || !isBoardField(rowOf(field) + dr, columnOf(field) + dc)) continue;
          nearEnemy = scene_.occupant[fieldIndex(rowOf(field) + dr, columnOf(field) + dc)].side == enemy_;
        }
      }
      if (!nearEnemy) continue;
      for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
          const int row = rowOf(field) + dr, column = columnOf(field) + dc;
          if ((dr != 0 || dc != 0) && isBoardField(row, column)) beside.push_back(fieldIndex(row, column));
        }
      }
    }
    if (beside.empty()) return;
    escorting_ = true;
    escort_ = distancesTo(targetsOf(beside), [&](int field) { return enterCost(field, false, false); });
  }

  // The enemy cities held by an enemy army, and the capital: the ram guard's bonus counts
  // against those who stand there.
  void buildRamMap() {
    ramming_ = false;
    if (!style_.ramsCities || part_[kRamGuard] != Part::Strike || !state_.army(side_, kRamGuard).alive()) return;
    std::vector<int> held;
    for (const int city : enemyCities_) {
      if (scene_.occupant[city].side == enemy_) held.push_back(city);
    }
    if (held.empty() && !storming_) return;
    for (const int capital : enemyCapital_) held.push_back(capital);
    ramming_ = true;
    ram_ = distancesTo(targetsOf(held), [&](int field) { return enterCost(field, false, false); });
  }

  // How far the nearest enemy army has to walk to each field, as they stood at the start.
  const DistanceMap& enemyReach() {
    if (!enemyReachBuilt_) {
      std::vector<int> enemies;
      for (int number = 1; number <= kArmiesPerSide; ++number) {
        if (state_.army(enemy_, number).alive()) enemies.push_back(fieldOfArmy(enemy_, number));
      }
      enemyReach_ = distancesTo(targetsOf(enemies), [&](int f) { return landCost(f, false); });
      enemyReachBuilt_ = true;
    }
    return enemyReach_;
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

  double noise() { return std::uniform_real_distribution<double>(0, style_.noise)(random_); }

  // An enemy army standing here is a threat to the own capital or a city the army holds.
  bool threatens(int number, int field) const {
    if (home_[field] <= kThreatDistance) return true;
    return part_[number] == Part::HoldCity && holdMaps_[static_cast<size_t>(number)][static_cast<size_t>(field)] <= 2 * kStep;
  }

  // Chooses the letter of one army for the step and plays it on the scene: `field` follows the
  // army, `stopped` is set when it is expected to lose a battle and forget its orders.
  char chooseStep(int number, int& field, bool& stopped) {
    const int from = field;
    const Part part = part_[number];
    const DistanceMap& distance = mapFor(number);
    // A marching army loses a step by standing; the others are content to stand, a guard
    // around the capital most of all.
    const bool marching = part == Part::Strike;
    // A marching army that stands in an own city which an enemy is about to reach keeps it.
    const bool keeps = marching && style_.keepsCity > 0 && scene_.terrain[from] == cityCode(side_) &&
                       enemyReach()[from] <= style_.keepsCity;
    const bool arrived = (part == Part::Guard && ring_[from]) || distance[from] == 0 || keeps;
    const double here = arrived ? 0 : -distance[from];
    // In a war that drags on, standing costs a marching army more and more, so that it
    // rather fights its way on than waits in front of a wall of guards for ever. An army
    // on its way to its post loses a step by standing too.
    const double standing = keeps ? 0 : marching ? kStep * (1 + kImpatience * boldness_) : arrived ? 0 : kStep;
    double best = here - standing + noise();
    char bestLetter = '0';
    int bestBattle = 0;
    double bestWinChance = 0;
    double bestDefeatChance = 0;
    const bool holdBack = marching && besieging_ && !assault_ && waits_[number];
    for (const Direction& direction : kDirections) {
      const int to = stepFrom(from, direction.letter);
      if (to == from || part == Part::Stand) continue;
      const Occupant there = scene_.occupant[to];
      if (there.side == side_) continue;
      const bool openCapital = there.side == 0 && scene_.terrain[to] == capitalCode(enemy_);
      if (holdBack && !openCapital && toEnemyCapital_[to] <= kSiegeLine && toEnemyCapital_[to] < toEnemyCapital_[from]) {
        continue;
      }
      double score = 0;
      double winChance = 0;
      double defeatChance = 0;
      if (there.side == enemy_) {
        const bool threat = threatens(number, to);
        if (part == Part::HoldCapital && scene_.terrain[to] != capitalCode(side_)) continue;
        if ((part == Part::Guard || part == Part::HoldCity) && !threat) continue;
        const BattleOdds& odds = odds_.of(fighter(side_, number, from), fighter(enemy_, there.army, to));
        winChance = odds.attackerWins;
        defeatChance = odds.defenderWins;
        score = winChance * -(distance[to]) + (1 - winChance) * (-distance[from] - kStep);
        score += kManValue * (odds.defenderLoss - odds.attackerLoss) - defeatChance * kDefeatCost;
        if (threat) score += winChance * kThreatValue;
        if (scene_.terrain[to] == capitalCode(enemy_)) score += kCapitalGuardManValue * odds.defenderLoss;
        if (assault_ && fortress_[to]) score += kAssaultValue;
      } else {
        const int16_t code = scene_.terrain[to];
        if (code == capitalCode(enemy_)) {
          score = kCapitalValue;
        } else if (scene_.terrain[from] == capitalCode(enemy_) && marching) {
          // Standing on the enemy capital after a battle takes nothing: step off and on again.
          score = kLeaveCapitalValue;
        } else {
          score = -(enterCost(to, number == kDragons, part == Part::HoldCapital && number == kKing) + distance[to]);
          if (code == cityCode(enemy_) && part != Part::HoldCapital) score += kConquestValue * 3 / 4;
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
      if (scene_.terrain[to] == cityCode(enemy_)) conquer(to);
      scene_.place(to, side_, number, character);
      field = to;
      return bestLetter;
    }
    if (bestWinChance >= 0.5) {
      // The beaten enemy is pushed back if the field behind it is free; then the winner moves in.
      const Displacement push = retreatDirection(bestLetter, rowOf(to), columnOf(to));
      const int behindRow = rowOf(to) + push.rowDelta;
      const int behindColumn = columnOf(to) + push.columnDelta;
      const int behind = isBoardField(behindRow, behindColumn) ? fieldIndex(behindRow, behindColumn) : to;
      if (behind != to && scene_.free(behind)) {
        scene_.lift(to);
        scene_.place(behind, enemy_, bestBattle, static_cast<uint8_t>(state_.army(enemy_, bestBattle).glyph));
        scene_.lift(from);
        scene_.place(to, side_, number, character);
        field = to;
      }
    } else if (bestDefeatChance >= 0.4) {
      stopped = true;
    }
    return bestLetter;
  }

  // A city the plan takes is no goal any more for the armies after it.
  void conquer(int city) {
    scene_.terrain[city] = cityCode(side_);
    scene_.lift(city);
    if (style_.knowsCities) buildMarchMaps();
  }

  const GameState& state_;
  const int side_;
  const int enemy_;
  const Style style_;
  std::mt19937_64& random_;
  KnownOdds& odds_;
  Scene scene_;
  std::vector<int> enemyCapital_, ownCapital_, enemyCities_, ownCities_;
  double lead_ = 0;   // own mean motivation less the enemy's
  int boldness_ = 0;  // rises every kPatientRounds rounds
  bool storming_ = false;   // the marching armies' goal is the enemy capital
  bool besieging_ = false;  // ... which enemies hold: the armies gather before it
  bool assault_ = false;    // ... and enough have gathered: all attack
  std::array<bool, kFields> fortress_{};  // the enemy capital and the fields around it
  DistanceMap toEnemyCapital_{};          // the way to the enemy capital over the land alone
  std::array<bool, kArmiesPerSide + 1> waits_{};  // too weak to attack the ring alone
  int nearestEnemy_ = kFar;  // the way of the nearest enemy to the own capital
  std::array<Part, kArmiesPerSide + 1> part_{};
  std::array<bool, kFields> ring_{};  // the fields around the own capital
  DistanceMap marchWalking_{}, marchFlying_{}, kingHome_{}, home_{}, guard_{};
  bool escorting_ = false;  // the general walks to the fields beside armies near an enemy
  bool ramming_ = false;    // the ram guard walks to held enemy cities and the capital
  DistanceMap escort_{}, ram_{};
  bool enemyReachBuilt_ = false;
  DistanceMap enemyReach_{};
  // The way to the city each holder sits in.
  std::vector<DistanceMap> holdMaps_ = std::vector<DistanceMap>(kArmiesPerSide + 1);
};

}  // namespace

Budget budgetOf(Level level) {
  switch (level) {
    case Level::Easy: return {1, 0, 0, 0};
    case Level::Normal: return {2, 2, 2, 1};
    case Level::Hard: return {3, 3, 3, 1, {5, 2, 3, 80}};
  }
  return {1, 0, 0, 0};
}

namespace {

// The ways a side may play the next rounds, for the king's candidates and for the enemy's
// answers: its own judgement, a march on the capital now, the beginner's march on the capital
// alone, and a king who keeps every army near his capital at home.
enum class Way { Own, Storm, Rush, Defend };

Style styleFor(Way way, Style style) {
  if (way == Way::Storm) style.storm = true;
  if (way == Way::Rush) style = styleOf(Level::Easy);
  if (way == Way::Defend) style.dangerDistance = 15 * kStep;
  return style;
}

RoundPlan planFor(const GameState& state, const Terrain& terrain, int side, int steps, Way way, const Style& style,
                  std::mt19937_64& random, KnownOdds& odds) {
  RoundPlanning planning(state, terrain, side, styleFor(way, style), random, odds);
  return planning.plan(steps);
}

// Each candidate way is played for some rounds against each likely answer of the enemy,
// with the real rules, and the way that leaves the war best on average is taken. `own`, the
// plan of the king's own judgement, comes first and keeps a tie.
RoundPlan bestWay(const GameState& state, const Terrain& terrain, int side, int steps, const RoundPlan& own,
                  const Style& style, const Budget& budget, std::mt19937_64& random, KnownOdds& odds) {
  static constexpr std::array<Way, 3> kCandidates = {Way::Own, Way::Storm, Way::Defend};
  static constexpr std::array<Way, 3> kAnswers = {Way::Own, Way::Rush, Way::Storm};
  const int enemy = otherSide(side);
  const Style enemyStyle = styleOf(Level::Normal);
  std::vector<RoundPlan> candidates{own};
  for (size_t k = 1; k < static_cast<size_t>(budget.candidates); ++k) {
    candidates.push_back(planFor(state, terrain, side, steps, kCandidates[k], style, random, odds));
  }
  std::vector<RoundPlan> answers;
  for (size_t e = 0; e < static_cast<size_t>(budget.answers); ++e) {
    answers.push_back(planFor(state, terrain, enemy, steps, kAnswers[e], enemyStyle, random, odds));
  }
  // Every candidate meets each answer under the same chances and the same later thinking,
  // so that the trials differ only by the ways.
  std::vector<uint64_t> chances;
  for (size_t e = 0; e < answers.size() * static_cast<size_t>(budget.samples); ++e) chances.push_back(random());

  double bestValue = 0;
  size_t best = 0;
  Rollout trial;
  size_t k = 0, e = 0;
  // The later rounds of a trial go on in the candidate's way and the answer's.
  const PlanMaker later = [&](const GameState& now, int who, int next, std::mt19937_64& thinking) {
    return who == side ? planFor(now, terrainOf(now), who, next, kCandidates[k], style, thinking, odds)
                       : planFor(now, terrainOf(now), who, next, kAnswers[e], enemyStyle, thinking, odds);
  };
  for (k = 0; k < candidates.size(); ++k) {
    double value = 0;
    for (size_t trialNumber = 0; trialNumber < chances.size(); ++trialNumber) {
      e = trialNumber % answers.size();
      const TrialEnd end =
          playTrial(trial, state, chances[trialNumber], side, candidates[k], answers[e], budget.rounds, later);
      value += judge(trial, side, end.winner);
      if (end.winner == 0 && style.foreseesThreats) {
        value += nextRoundThreats(trial.state(), trial.terrain(), side, end.rounds);
      }
    }
    if (k == 0 || value > bestValue) {
      bestValue = value;
      best = k;
    }
  }
  return candidates[best];
}

}  // namespace

RoundPlan Planner::planRound(const GameState& state, int side, int steps) {
  const Terrain terrain = terrainOf(state);
  const Style style = styleOf(level_);
  const Budget& budget = budget_;
  odds_.forget();
  RoundPlanning planning(state, terrain, side, style, random_, odds_);
  RoundPlan plan = planning.plan(steps);
  // The spell comes at the first step of the same round: it is worked out on the same maps.
  spell_ = KeptSpell{state.roundNumber, side, terrain, planning.spell()};
  if (budget.candidates > 1) plan = bestWay(state, terrain, side, steps, plan, style, budget, random_, odds_);
  if (budget.armySearch.armies == 0) return plan;
  // The enemy's orders of the round are never read: they are foreseen by planning his side
  // as the computer's normal level would plan it, and the plan is improved army by army
  // against them; the trials play on with both sides' own plans.
  const int enemy = otherSide(side);
  Planner foresight(random_(), Level::Normal);
  const RoundPlan expected = foresight.planRound(state, enemy, steps);
  const Style enemyStyle = styleOf(Level::Normal);
  const PlanMaker later = [&](const GameState& now, int who, int next, std::mt19937_64& thinking) {
    return planFor(now, terrainOf(now), who, next, Way::Own, who == side ? style : enemyStyle, thinking, odds_);
  };
  return improveArmyByArmy(state, side, steps, plan, expected, later, budget.armySearch, random_);
}

std::optional<SpellPlan> Planner::planSpell(const GameState& state, int side) {
  const Terrain terrain = terrainOf(state);
  // The other magician's spell may have changed the land since the orders: then, and only
  // then, the maps are built anew.
  if (spell_ && spell_->round == state.roundNumber && spell_->side == side && spell_->terrain == terrain) {
    return spell_->spell;
  }
  RoundPlanning planning(state, terrain, side, styleOf(level_), random_, odds_);
  return planning.spell();
}

}  // namespace tarvos::ai
