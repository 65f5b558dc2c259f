// terminal_bench.cpp: what the terminal front end sends over the line for a game board:
// a full repaint, and one army blinking on it. The figures are the counters (bytes).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/directory_files.h"
#include "platform/terminal/pseudo_terminal.h"
#include "platform/terminal/terminal.h"
#include "screen/board.h"
#include "state/chance.h"
#include "state/game.h"

namespace tarvos {
namespace {

// A board as a game shows it: the frame, a landscape of forests, mountains and cities, and
// all 52 armies standing on it.
struct BoardOnATerminal {
  // colourTerm: what $COLORTERM says of the terminal's colours ("truecolor": direct colours).
  BoardOnATerminal(const char* terminalType, const char* colourTerm) : pty(80, 25), random(7) {
    TerminalOptions options;
    options.inputFd = pty.programFd();
    options.outputFd = pty.programFd();
    options.terminalType = terminalType;
    options.colourTerm = colourTerm;
    std::string error;
    frontend = TerminalFrontend::open(screens, std::move(options), error);
    if (!frontend) throw std::runtime_error(error);
    game = std::make_unique<Game>(Platform{screens, *frontend, *frontend, *frontend, files}, random);
    GameState& state = game->state;
    loadArmyRoster(state);
    for (int row = kFirstRow; row <= kLastRow; ++row) {
      for (int column = kFirstColumn; column <= kLastColumn; ++column) {
        const int hash = (row * 31 + column * 17 + (row * column) % 7) % 23;
        int16_t code = terrain::kOpenLand;
        if (hash < 5) code = terrain::kForest;
        else if (hash < 8) code = terrain::kMountain;
        else if (hash == 8) code = column < 40 ? terrain::kRedCity : terrain::kBlueCity;
        state.terrainMap.at(column, row) = code;
      }
    }
    state.terrainMap.at(5, 10) = terrain::kRedCapital;
    state.terrainMap.at(73, 10) = terrain::kBlueCapital;
    for (int side = kRed; side <= kBlue; ++side) {
      for (int number = 1; number <= kArmiesPerSide; ++number) {
        Army& army = state.army(side, number);
        army.count = 100;
        // Every third army of a side stands on open land, the others where the landscape puts them.
        army.row = static_cast<int16_t>(kFirstRow + (number - 1) % 13 + 1);
        army.column = static_cast<int16_t>(side == kRed ? 8 + (number - 1) / 13 * 3 : 68 - (number - 1) / 13 * 3);
        if (number % 3 == 0) state.terrainMap.at(army.column, army.row) = terrain::kOpenLand;
      }
    }
    screens.text.setColour(7, 0);
    screens.text.clear();
    drawBoardFrame(*game);
    drawTerrain(*game);
    drawAllArmies(*game);
    frontend->present();
    pty.takeOutput();
  }
  ~BoardOnATerminal() { frontend->shutdown(); }

  size_t presentBytes() {
    frontend->present();
    return pty.takeOutput().size();
  }

  PseudoTerminal pty;
  Screens screens;
  MemoryFiles files;
  SeededRandom random;
  std::unique_ptr<TerminalFrontend> frontend;
  std::unique_ptr<Game> game;
};

void fullRepaint(benchmark::State& state, const char* terminalType, const char* colourTerm) {
  BoardOnATerminal board(terminalType, colourTerm);
  size_t bytes = 0;
  for (auto _ : state) {
    board.frontend->repaintAll();
    bytes = board.presentBytes();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

// The movement phase hides and shows an army between pauses; each pause shows the screen.
// An army on open land leaves a blank in the normal colours; one on terrain a coloured block.
void armyBlink(benchmark::State& state, const char* terminalType, const char* colourTerm, bool onTerrain) {
  BoardOnATerminal board(terminalType, colourTerm);
  int chosen = 0;
  for (int number = 1; number <= kArmiesPerSide && chosen == 0; ++number) {
    if ((board.game->state.army(kBlue, number).terrainUnder != 0) == onTerrain) chosen = number;
  }
  if (chosen == 0) {
    state.SkipWithError("no army stands on such a field");
    return;
  }
  size_t hideBytes = 0;
  size_t showBytes = 0;
  for (auto _ : state) {
    eraseArmy(*board.game, kBlue, chosen);
    hideBytes = board.presentBytes();
    drawArmy(*board.game, kBlue, chosen);
    showBytes = board.presentBytes();
  }
  state.counters["hide_bytes"] = static_cast<double>(hideBytes);
  state.counters["show_bytes"] = static_cast<double>(showBytes);
  state.counters["blink_bytes"] = static_cast<double>(hideBytes + showBytes);
}

// A present with nothing changed: the cost of every wake-up of a waiting program.
void idlePresent(benchmark::State& state, const char* terminalType, const char* colourTerm) {
  BoardOnATerminal board(terminalType, colourTerm);
  size_t bytes = 0;
  for (auto _ : state) bytes = board.presentBytes();
  state.counters["bytes"] = static_cast<double>(bytes);
}

// xterm-256: the nearest of the 256 colours; truecolour: the same terminal where $COLORTERM
// promises direct colours (tmux, most terminals of a desktop). One army's blink on xterm-256
// is meant to stay within 64 bytes.
BENCHMARK_CAPTURE(fullRepaint, xterm_256_colours, "xterm-256color", "")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(fullRepaint, truecolour, "xterm-256color", "truecolor")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(fullRepaint, screen_8_colours, "screen", "")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(armyBlink, open_land_xterm_256_colours, "xterm-256color", "", false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(armyBlink, terrain_xterm_256_colours, "xterm-256color", "", true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(armyBlink, open_land_truecolour, "xterm-256color", "truecolor", false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(armyBlink, terrain_truecolour, "xterm-256color", "truecolor", true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(armyBlink, open_land_screen_8_colours, "screen", "", false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(armyBlink, terrain_screen_8_colours, "screen", "", true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(idlePresent, xterm_256_colours, "xterm-256color", "")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarvos
