// A war ended from outside is kept as it stood at the last save prompt, byte for byte the
// save the players could have made there; a war played to its end keeps nothing.
#include <gtest/gtest.h>

#include "flow/program.h"
#include "persist/save_game.h"
#include "platform/program_end.h"
#include "support/small_war.h"

namespace tarvos::testing {
namespace {

// The small war up to round 3: the players save at its prompt (as "runde3") when asked to,
// and the window is closed in the middle of the red king's orders.
struct WarClosedInRoundThree {
  explicit WarClosedInRoundThree(bool saveAtThePrompt) : bed("xy3\rkrieg\r.3\rBlau\rRot\r"), players(bed, smallWarPlan) {
    bed.files.put("krieg.tvr", smallWarWorld());
    players.onWait = [this, saveAtThePrompt] {
      if (bed.game.state.roundNumber != 3) return;
      if (players.lineHas(21, "Spielstand abspeichern") && saveAtThePrompt && !saved) {
        saved = true;
        bed.type("jrunde3\r");
      }
      if (players.lineHas(24, "1=clear-Truppen")) throw ProgramEnd{exit_status::kNormal, {}, true};
    };
    try {
      runProgram(bed.game);
    } catch (const ProgramEnd& end) {
      quit = end.quit;
    }
  }
  TestBed bed;
  AutoPlayer players;
  bool saved = false;
  bool quit = false;
};

TEST(Autosave, KeepsTheWarAsTheLastSavePromptWouldHaveSavedIt) {
  WarClosedInRoundThree savedThere(true);
  const auto saved = savedThere.bed.files.get("runde3.sps");
  ASSERT_TRUE(saved);

  WarClosedInRoundThree closed(false);
  ASSERT_TRUE(closed.quit);
  EXPECT_EQ(writeAutosave(closed.bed.game), "");
  EXPECT_EQ(closed.bed.files.get("autosave.sps"), saved);
  EXPECT_EQ(closed.bed.files.list("sps"), std::vector<std::string>{"autosave.sps"});
}

TEST(Autosave, AWarPlayedToItsEndKeepsNothing) {
  TestBed bed("xy3\rkrieg\r.3\rBlau\rRot\r");
  bed.files.put("krieg.tvr", smallWarWorld());
  AutoPlayer players(bed, smallWarPlan);
  EXPECT_THROW(runProgram(bed.game), ProgramEnd);
  EXPECT_GT(bed.game.state.roundNumber, 3);
  EXPECT_EQ(writeAutosave(bed.game), "");
  EXPECT_TRUE(bed.files.list("sps").empty());

  // Nor does a program that ends before any war.
  TestBed menu("xy");
  EXPECT_THROW(runProgram(menu.game), ProgramEnd);
  EXPECT_EQ(writeAutosave(menu.game), "");
  EXPECT_TRUE(menu.files.list("sps").empty());
}

}  // namespace
}  // namespace tarvos::testing
