// test_bed.h: a whole machine in memory for tests: screens, the headless front end with a
// key script and the virtual clock, files in memory, and random draws chosen by the test.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "platform/directory_files.h"
#include "platform/headless/headless.h"
#include "platform/program_end.h"
#include "state/chance.h"
#include "state/game.h"
#include "support/screen_text.h"

namespace tarvos::testing {

class TestBed {
 public:
  explicit TestBed(std::string_view keyScript = {}, std::string dumpDirectory = {})
      : frontend(screens, HeadlessFrontend::Options{parseKeyScript(keyScript), std::move(dumpDirectory), {}, nullptr}),
        game(Platform{screens, frontend, frontend, frontend, files}, random) {}

  // Adds keys to the script, as a terminal would send them ("n", "\r", "\x1b[A").
  void type(std::string_view keys) { frontend.appendScript(parseKeyScript(keys)); }

  // The text on the text screen at line (1..25), from column (1..80), as UTF-8.
  std::string textAt(int line, int column, int length) const { return screenText(screens.text, line, column, length); }
  // The whole line, without trailing blanks.
  std::string lineText(int line) const { return screenLine(screens.text, line); }
  uint8_t attributeAt(int line, int column) const { return screens.text.attributeAt(line - 1, column - 1); }

  Screens screens;
  HeadlessFrontend frontend;
  MemoryFiles files;
  ScriptedRandom random;
  Game game;
};

// Runs a part of the game that a test ends by giving it no more keys: it must stop in just
// that way, at a key wait (status 3), after typing every key of the script, and not by an
// error or a key wait that came too soon.
inline ::testing::AssertionResult runsOutOfKeys(TestBed& bed, const std::function<void()>& part) {
  try {
    part();
  } catch (const ProgramEnd& end) {
    if (end.status != exit_status::kKeysRanOut) {
      return ::testing::AssertionFailure() << "it ended with status " << end.status << ": " << end.message;
    }
    if (bed.frontend.keysLeft() != 0) {
      return ::testing::AssertionFailure() << "it waited for a key with " << bed.frontend.keysLeft() << " keys still to type";
    }
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "it did not stop";
}

}  // namespace tarvos::testing
