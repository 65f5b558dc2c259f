// The worlds in worlds/: they are exactly what their generator writes, they read back whole,
// and they are playable (one capital a side, every army on a field of its own near home).
// Run with TARVOS_WRITE_WORLDS=1 to write the files anew after changing the generator.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

#include "state/world_file.h"
#include "support/files.h"
#include "support/shipped_worlds.h"

namespace tarvos::testing {
namespace {

// The path starts at the source tree, so the tests find the worlds from whatever directory they
// run in, and a rewrite changes the files in that tree.
std::filesystem::path worldPath(const std::string& fileName) {
  return std::filesystem::path(TARVOS_SOURCE_DIR) / "worlds" / fileName;
}

// Only the exact value 1 turns writing on. An unset variable comes back as a null pointer, which
// must be ruled out before a string is built from it.
bool rewriting() {
  const char* flag = std::getenv("TARVOS_WRITE_WORLDS");
  return flag != nullptr && std::string(flag) == "1";
}

TEST(ShippedWorlds, FilesAreWhatTheGeneratorWrites) {
  for (const ShippedWorld& world : shippedWorlds()) {
    const std::string bytes = encodeWorld(world.state);
    const auto path = worldPath(world.fileName);
    if (rewriting()) {
      std::filesystem::create_directories(path.parent_path());
      // Binary mode keeps the CRLF line ends as encoded. The stream is a temporary, so it is
      // flushed and closed at the end of this statement, before the comparison below reads the
      // file again.
      std::ofstream(path, std::ios::binary) << bytes;
    }
    // A missing file reads as no bytes, so it fails here as a difference.
    EXPECT_EQ(fileBytes(path), bytes) << path << " differs from its generator; TARVOS_WRITE_WORLDS=1 rewrites it";
  }
}

// Decodes the file as shipped, so the checks below are about what the players get.
GameState readShipped(const std::string& fileName) {
  GameState state;
  const std::string reason = decodeWorld(fileBytes(worldPath(fileName)), state);
  // An ASSERT would need a function returning void, so a refused file is reported here and the
  // caller goes on with the state as decodeWorld left it.
  EXPECT_EQ(reason, "") << fileName;
  return state;
}

TEST(ShippedWorlds, ReadBackWholeWithOneCapitalAndSeveralCitiesASide) {
  for (const ShippedWorld& world : shippedWorlds()) {
    SCOPED_TRACE(world.fileName);
    const GameState state = readShipped(world.fileName);
    EXPECT_EQ(state.terrainMap, world.state.terrainMap);
    EXPECT_EQ(encodeWorld(state), encodeWorld(world.state));  // nothing lost between writer and reader

    int capitals[2] = {0, 0};
    int cities[2] = {0, 0};
    for (int y = 0; y < TerrainMap::kHeight; ++y) {
      for (int x = 0; x < TerrainMap::kWidth; ++x) {
        const int16_t code = state.terrainMap.at(x, y);
        // isBoardField takes the row first, while the map's at takes the column first. The reader
        // accepts other codes off the board, but a shipped world must hold 0 there.
        if (!isBoardField(y, x)) {
          EXPECT_EQ(code, 0) << "off the board at x " << x << ", y " << y;
          continue;
        }
        for (int side = kRed; side <= kBlue; ++side) {
          // Each comparison adds 0 or 1, and the side less one picks the counter.
          capitals[side - 1] += code == capitalCode(side);
          cities[side - 1] += code == cityCode(side);
        }
      }
    }
    EXPECT_EQ(capitals[0], 1);
    EXPECT_EQ(capitals[1], 1);
    EXPECT_GE(cities[0], 2);
    EXPECT_GE(cities[1], 2);
  }
}

TEST(ShippedWorlds, EveryArmyStandsOnAFieldOfItsOwnOnItsSideOfTheBoard) {
  for (const ShippedWorld& world : shippedWorlds()) {
    SCOPED_TRACE(world.fileName);
    const GameState state = readShipped(world.fileName);
    // One set serves both sides, so a red and a blue army on the same field fail as well.
    std::set<std::pair<int, int>> taken;
    for (int side = kRed; side <= kBlue; ++side) {
      for (int number = 1; number <= kArmiesPerSide; ++number) {
        const Army& army = state.army(side, number);
        SCOPED_TRACE(::testing::Message() << "side " << side << " army " << number);
        // Strength and glyph must match the roster even for an army with no men, so these checks
        // come before the skip below.
        EXPECT_EQ(army.strength, rosterEntry(number).strength);
        EXPECT_EQ(army.glyph, rosterEntry(number).glyph);
        if (!army.alive()) continue;
        EXPECT_TRUE(taken.insert({army.row, army.column}).second) << "two armies on one field";
        const int16_t field = state.terrainMap.at(army.column, army.row);
        // The file stores the code under an army apart from the map, so the two could disagree.
        EXPECT_EQ(army.terrainUnder, field);
        EXPECT_NE(field, cityCode(otherSide(side)));
        EXPECT_NE(field, capitalCode(otherSide(side)));
        EXPECT_NE(field, terrain::kMountain);
        // Of a side's armies only the king may start in its own capital.
        if (number != kKing) {
          EXPECT_NE(field, capitalCode(side));
        }
        // Red stays at column 37 or less and blue at 41 or more, which leaves columns 38 to 40
        // free of armies at the start.
        if (side == kRed) {
          EXPECT_LT(army.column, 38);
        } else {
          EXPECT_GT(army.column, 40);
        }
      }
    }
    // The loop skips dead armies, so a world without a king would pass it unnoticed.
    EXPECT_TRUE(state.army(kRed, kKing).alive());
    EXPECT_TRUE(state.army(kBlue, kKing).alive());
  }
}

TEST(ShippedWorlds, StoriesFillEighteenLinesThatTheEditorCouldHaveWritten) {
  for (const ShippedWorld& world : shippedWorlds()) {
    SCOPED_TRACE(world.fileName);
    const GameState state = readShipped(world.fileName);
    EXPECT_EQ(state.story[0], "");
    for (int line = 1; line <= kStoryLines; ++line) {
      EXPECT_FALSE(state.story[line].empty()) << line;
      // The text is in code page 437 with one byte per character, so size counts characters,
      // umlauts included.
      EXPECT_LE(state.story[line].size(), 70u) << line;
      // A double quote marks the ends of a text in the file, so it cannot be part of one.
      EXPECT_EQ(state.story[line].find('"'), std::string::npos) << line;
    }
  }
}

TEST(ShippedWorlds, FullWarFieldsAllTwentySixArmiesWithTheDescribedValues) {
  const GameState state = readShipped("first.tvr");
  for (int side = kRed; side <= kBlue; ++side) {
    // Each entry covers a run of army numbers, both ends included, and holds for both sides alike.
    for (const TroopValues& troop : fullWarTroops()) {
      for (int number = troop.firstArmy; number <= troop.lastArmy; ++number) {
        EXPECT_EQ(state.army(side, number).count, troop.count) << side << "/" << number;
        EXPECT_EQ(state.army(side, number).motivation, troop.motivation) << side << "/" << number;
      }
    }
  }
}

// Searches row by row and gives the column of the first match, or -1 when the side has no capital
// on the board.
int capitalColumn(const GameState& state, int side) {
  for (int row = kFirstRow; row <= kLastRow; ++row) {
    for (int column = kFirstColumn; column <= kLastColumn; ++column) {
      if (state.terrainMap.at(column, row) == capitalCode(side)) return column;
    }
  }
  return -1;
}

int livingArmies(const GameState& state, int side) {
  int living = 0;
  for (int number = 1; number <= kArmiesPerSide; ++number) living += state.army(side, number).alive();
  return living;
}

TEST(ShippedWorlds, DuellIsShorterThanTheFullWar) {
  const GameState full = readShipped("first.tvr");
  const GameState duell = readShipped("duell.tvr");
  // The halving is in whole numbers: were the capitals of the full war 61 columns apart, those of
  // the duel could be at most 29 apart.
  EXPECT_LT(capitalColumn(duell, kBlue) - capitalColumn(duell, kRed),
            (capitalColumn(full, kBlue) - capitalColumn(full, kRed)) / 2);
  for (int side = kRed; side <= kBlue; ++side) {
    EXPECT_EQ(livingArmies(full, side), kArmiesPerSide);
    // With 26 armies a side the bound is 14, so at most 13 may be alive.
    EXPECT_LT(livingArmies(duell, side), kArmiesPerSide / 2 + 1);
    EXPECT_TRUE(duell.army(side, kMagician).alive());
  }
  EXPECT_EQ(livingArmies(duell, kRed), livingArmies(duell, kBlue));
}

}  // namespace
}  // namespace tarvos::testing
