// world_file.cpp: writing and reading world files.
#include "state/world_file.h"

#include "platform/cp437.h"

namespace tarvos {

void writeArmySection(ItemWriter& out, const GameState& state) {
  for (int side = kRed; side <= kBlue; ++side) {
    for (int number = 1; number <= kArmiesPerSide; ++number) {
      const Army& army = state.army(side, number);
      out.real(army.motivation).integer(army.count).integer(army.strength).integer(army.glyph).endLine();
      out.integer(army.column).integer(army.row).text(army.typeName).endLine();
      out.integer(army.terrainUnder).endLine();
    }
  }
}

void writeTerrainSection(ItemWriter& out, const GameState& state) {
  for (int y = 1; y < TerrainMap::kHeight; ++y) {
    for (int x = 1; x < TerrainMap::kWidth; ++x) out.integer(state.terrainMap.at(x, y)).endLine();
  }
}

bool readArmySection(ItemReader& in, GameState& state) {
  for (int side = kRed; side <= kBlue; ++side) {
    for (int number = 1; number <= kArmiesPerSide; ++number) {
      Army& army = state.army(side, number);
      const auto motivation = in.real();
      const auto count = in.integer();
      const auto strength = in.integer();
      const auto glyphCode = in.integer(0, 255);
      if (!motivation || !count || !strength || !glyphCode) return false;
      // Every army, dead or alive, must stand on a board field: it is drawn there.
      const auto column = in.integer(kFirstColumn, kLastColumn);
      const auto row = in.integer(kFirstRow, kLastRow);
      const auto typeName = in.text();
      const auto terrainUnder = in.integer(0, 255);
      if (!column || !row || !typeName || !terrainUnder) return false;
      // Every army stands on a board field, so what lies under it is a field's terrain.
      if (!terrain::isKnown(*terrainUnder)) {
        const std::string values[] = {std::to_string(number), std::to_string(*terrainUnder)};
        return in.refuse(side == kRed
                             ? in.language().text("Armee %s von Rot steht auf der unbekannten Landschaft %s", {values[0], values[1]})
                             : in.language().text("Armee %s von Blau steht auf der unbekannten Landschaft %s", {values[0], values[1]}));
      }
      army.motivation = *motivation;
      army.count = *count;
      army.strength = *strength;
      army.glyph = *glyphCode;
      army.column = *column;
      army.row = *row;
      army.typeName = *typeName;
      army.terrainUnder = *terrainUnder;
    }
  }
  return true;
}

bool readTerrainSection(ItemReader& in, GameState& state) {
  for (int y = 1; y < TerrainMap::kHeight; ++y) {
    for (int x = 1; x < TerrainMap::kWidth; ++x) {
      // A field's code is also its colour attribute, so it must fit in a byte.
      const auto code = in.integer(0, 255);
      if (!code) return false;
      // An army that reached a field of an unknown code would find no rule to follow.
      // The entries outside the board are never shown nor walked on.
      if (isBoardField(y, x) && !terrain::isKnown(*code)) {
        return in.refuse(in.language().text("Feld in Zeile %s, Spalte %s hat die unbekannte Landschaft %s",
                                            {std::to_string(y), std::to_string(x), std::to_string(*code)}));
      }
      state.terrainMap.at(x, y) = *code;
    }
  }
  return true;
}

std::string encodeWorld(const GameState& state) {
  ItemWriter out;
  writeArmySection(out, state);
  for (int line = 1; line <= kStoryLines; ++line) out.text(state.story[line]).endLine();
  writeTerrainSection(out, state);
  return out.take();
}

std::string decodeWorld(std::string_view data, GameState& state, Language language) {
  GameState fresh = state;
  ItemReader in(data, language);
  bool ok = readArmySection(in, fresh);
  for (int line = 1; ok && line <= kStoryLines; ++line) {
    const auto text = in.text();
    if (!text) ok = false;
    else fresh.story[line] = *text;
  }
  ok = ok && readTerrainSection(in, fresh);
  if (!ok) return in.error();
  fresh.story[0].clear();
  state = std::move(fresh);
  return {};
}

}  // namespace tarvos
