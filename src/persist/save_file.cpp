// save_file.cpp: writing and reading save files.
#include "persist/save_file.h"

#include <optional>

#include "platform/cp437.h"
#include "state/items.h"
#include "state/world_file.h"

namespace tarvos {
// Turns a game state into the text of a save and back. Both directions go through the same
// sequence: names, blink delay and round, armies, terrain, counters, then the history, red's
// rounds before blue's. Values are passed without field names, so their position alone tells what
// they are, and a change to the order in encodeSave needs the same change in decodeSave.
std::string encodeSave(const GameState& state) {
  ItemWriter out;
  out.text(state.worldFileName)
      .text(state.blueKingName)
      .text(state.redKingName)
      .real(state.blinkDelay)
      .integer(state.roundNumber)
      .endLine();
  writeArmySection(out, state);
  writeTerrainSection(out, state);
  const SideCounters& red = state.counters(kRed);
  const SideCounters& blue = state.counters(kBlue);
  out.integer(red.capitalMoves).integer(blue.capitalMoves);
  out.integer(red.deadMen).integer(blue.deadMen);
  out.integer(red.currentMen).integer(blue.currentMen).endLine();
  out.integer(red.initialMen).integer(blue.initialMen);
  out.integer(red.cityAttacks).integer(blue.cityAttacks);
  out.integer(blue.battleWins).integer(red.battleWins).endLine();  // blue first, as always in this file
  for (int side = kRed; side <= kBlue; ++side) {
    for (int round = 1; round <= kRecordedRounds; ++round) {
      const RoundRecord& record = state.history(side, round);
      out.real(record.averageMotivation).integer(record.men).integer(record.cities).endLine();
    }
  }
  return out.take();
}

std::string decodeSave(std::string_view data, GameState& state, Language language) {
  // Reading fills a copy, so a failure halfway leaves the caller's state alone; what the file does
  // not hold keeps its present value.
  GameState loaded = state;
  ItemReader in(data, language);
  std::string problem;

  // A name that is too long sets problem, which is returned in place of the reader's own error.
  auto name = [&](std::string& field) {
    const auto text = in.text();
    if (!text) return false;
    if (text->size() > kMaxNameLength) {
      problem = language.text("Eintrag %s: ein Name mit mehr als 8 Zeichen", {std::to_string(in.itemNumber())});
      return false;
    }
    field = *text;
    return true;
  };
  // Without narrower limits the range is that of int16_t, the type of the field.
  auto integer = [&](int16_t& field, int low = INT16_MIN, int high = INT16_MAX) {
    const auto value = in.integer(low, high);
    if (value) field = *value;
    return value.has_value();
  };
  auto real = [&](float& field) {
    const auto value = in.real();
    if (value) field = *value;
    return value.has_value();
  };

  // The && chain stops at the first item that fails, so nothing after it is read. The round must
  // be at least 1 because loadSavedGame takes one off after a load: 1 becomes 0, never less.
  bool ok = name(loaded.worldFileName) && name(loaded.blueKingName) && name(loaded.redKingName) &&
            real(loaded.blinkDelay) && integer(loaded.roundNumber, 1, INT16_MAX);
  // The game start never lets the blink last longer than a second; neither does a load.
  if (ok && loaded.blinkDelay > 1) loaded.blinkDelay = 1;
  ok = ok && readArmySection(in, loaded) && readTerrainSection(in, loaded);
  SideCounters& red = loaded.counters(kRed);
  SideCounters& blue = loaded.counters(kBlue);
  ok = ok && integer(red.capitalMoves) && integer(blue.capitalMoves) && integer(red.deadMen) &&
       integer(blue.deadMen) && integer(red.currentMen) && integer(blue.currentMen);
  ok = ok && integer(red.initialMen) && integer(blue.initialMen) && integer(red.cityAttacks) &&
       integer(blue.cityAttacks) && integer(blue.battleWins) && integer(red.battleWins);
  // Both loops test ok, so a bad record ends the reading at once and a later good one cannot hide
  // it.
  for (int side = kRed; ok && side <= kBlue; ++side) {
    for (int round = 1; ok && round <= kRecordedRounds; ++round) {
      RoundRecord& record = loaded.history(side, round);
      ok = real(record.averageMotivation) && integer(record.men) && integer(record.cities);
    }
  }
  if (!ok) return problem.empty() ? in.error() : problem;
  state = std::move(loaded);
  return {};
}

}  // namespace tarvos
