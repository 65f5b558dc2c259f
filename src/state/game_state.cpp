// game_state.cpp: orders and the troop roster.
#include "state/game_state.h"

#include <algorithm>
#include <cstdint>

#include "language/translations.h"
#include "platform/cp437.h"

namespace tarvos {
namespace {

// A fixed roster gives both sides the same troop types, and the functions after it copy it into
// the armies, total a side's men and reset orders. An entry's position is its army number less
// one, so the order must match the numbers the rules name: entry 16 is the dragons, 17 to 20 the
// swordsmen.
constexpr std::array<RosterEntry, kArmiesPerSide> kRoster = {{
    {30, 147, N_("König & seine Leibwache")},
    {27, 233, N_("Magier & seine Druiden")},
    {23, 157, N_("General & seine Hauptleute")},
    {20, 97, N_("Bogenschützen")},
    {20, 98, N_("Bogenschützen")},
    {20, 99, N_("Bogenschützen")},
    {24, 100, N_("Ritter")},
    {24, 101, N_("Ritter")},
    {14, 102, N_("Soldaten")},
    {14, 103, N_("Soldaten")},
    {14, 104, N_("Soldaten")},
    {14, 105, N_("Soldaten")},
    {14, 106, N_("Soldaten")},
    {14, 107, N_("Soldaten")},
    {14, 108, N_("Soldaten")},
    {35, 240, N_("Drachen")},
    {16, 109, N_("Schwertkämpfer")},
    {16, 110, N_("Schwertkämpfer")},
    {16, 111, N_("Schwertkämpfer")},
    {16, 112, N_("Schwertkämpfer")},
    {19, 113, N_("Wache Morgenstern")},
    {19, 114, N_("Wache Morgenstern")},
    {16, 115, N_("Wache Speer")},
    {16, 116, N_("Wache Speer")},
    {18, 246, N_("Wache Rammbock")},
    {20, 195, N_("Wache Armbrust")},
}};

}  // namespace

void GameState::resetOrders() {
  // The character '0' is the order to stand still; zeroed memory would hold a different character.
  for (auto& side : orders_) {
    for (auto& army : side) army.fill('0');
  }
}

int16_t GameState::menOf(int side) const {
  // Summed in a long because 26 armies of up to 32767 men reach 851942, far beyond 16 bits; such a
  // total is returned as 32767.
  long men = 0;
  for (const Army& army : armies_[side - 1]) men += army.count;
  return static_cast<int16_t>(std::clamp<long>(men, INT16_MIN, INT16_MAX));
}

void GameState::forgetOrders(int side, int number) { orders_[side - 1][number - 1].fill('0'); }

// The number must be 1 to 26, as it is not checked here.
const RosterEntry& rosterEntry(int number) { return kRoster[number - 1]; }

void loadArmyRoster(GameState& state) {
  for (int side = kRed; side <= kBlue; ++side) {
    for (int number = 1; number <= kArmiesPerSide; ++number) {
      const RosterEntry& entry = rosterEntry(number);
      Army& army = state.army(side, number);
      // Only the type's fixed values are written; count, motivation and position stay as they
      // were.
      army.strength = entry.strength;
      army.glyph = entry.glyph;
      army.typeName = fromUtf8(entry.typeName);
    }
  }
}

}  // namespace tarvos
