// title_screens.cpp: the brain on the title picture, the banner of the intro and the notice.
#include "presentation/title_screens.h"

#include <array>
#include <string_view>

#include "platform/cp437.h"
#include "screen/drawing.h"
#include "screen/key_wait.h"

namespace tarvos {
namespace {

// The outline of a brain seen from the side: cerebrum with its folds, cerebellum and brain
// stem. The first string sets the pen and the light blue for all others; a string without
// "BM" carries on from where the one before left the pen.
constexpr std::array<std::string_view, 34> kBrain = {
    "BM 200,150 C9",
    "u3 e1 u2 e2 u e u e u1 e3 r1 e4 r2 e2 r3 e2 r1 e3 r2 e2 r3 e2 u e2",
    "r2 e2 r3 e2 r4 e2 r8 e r6 e r8 e r9 f r8 f2 Ng3 r4 f r2 f r3 f r4",
    "f r5 f2 r2 f2 Nl4 f r3 f3 r f4 d2 f3 d2 f2 d3 Nl3 d2 f d4 f d3",
    "g d3 g3 d g2 l3 g l4 g l8 g2 l3 g l2 g l3 g l3 g3 l g3 l g2 l g3",
    "l2 g2 l3 g l4 g l5 h l4 h l2 h2 l h3 u h3 u2 h u3 e u3 e3 u2 e3 u",
    "BM 200,150 d3 f d3 f2 d f3 r2 f r4 f r15 f r9 e r7 e r6",
    "BM 210,152 d2 f3 r f r",
    "BM 208,148 u2 e1 u2 e4 u e4 Nl2 r e3",
    "BM 258,139 e2 u e2 u e3 r",
    "BM 228,133 e3 Nf2 u e2 u e3 r2 e2 r Nh2 r e3 r",
    "BM 235,140 g3 l g2 l2 Nd3 g2 l3 g2 d g2 d f d f2",
    "BM 222,136 g2 d g3 d2",
    "BM 259,120 d2 g3 d g4 r g2 r g d2 r2 g r2 g3 d g2 d2 f2 d h2 r g2 d",
    "g3 d2 f2",
    "BM 228,155 r2 e3 r e2 u Nh2 r2 f r f",
    "BM 262,150 Nr3 Nh2 e3 r e2 r2 e r3 e r2 f3 e3 r2 e r f2 d e2 r3 e4",
    "f3 r2 f r2 e2 u e2 u2 h2",
    "BM 268,135 e3 r e3 r2 e Nh3 e2 r3 e2 r4 f2 d2 Ng2 e3 r2 e r4 f r5",
    "f2 r4 f3 r2 Nu2 f3 r f2 d f2 d2 Nl3 r3 f2 r f3 d2 Ng3 f2",
    "BM 270,120 u e2 u e3",
    "BM 279,137 e2 r e r3 f2 d2 e3 r3",
    "BM 307,116 r3 f2 r f3 r4 f r3 f2 r f3 d2",
    "BM 275,178 e2 r3 e3 r e2 u e3 u2",
    "BM 270,160 e3 r3 e r4 f3 r3 e r2 e3 Nh3 f3 r2 f r3 e r2 e3 r e4 Nu2",
    "r2 e r2 e3 u",
    "BM 273,170 e2 r e2 r2 e r3",
    "BM 335,160 d2 g l4 g l5 g l2 g l3 g3 l g2 l2 g3 l2 h u h2 u",
    "BM 335,162 f d2 g d g2 l g3 l3 g l6 h l3 g l3 g l2",
    "BM 335,168 r f2 d2 g2 l g2 l3 h3 u",
    "BM 337,173 d2 g3 l12 h l4 h2 l3 h2",
    "BM 336,174 g2 d2 g d3 g2 l g2 l4 h l3 h2 l2 h3 u h2 l h3",
    "BM 304,175 d f d2 f3 r2 Ne2 f3 r Ne2 d f2 r3 e2 Bf3 Bu2 d f2 r f3 r2",
    "BM 293,177 d f2 d f3 d f r e2 d2 g d f3 r f3 r2 f3 r2 f3 r2 f",
};

constexpr double kTitleSeconds = 12;

}  // namespace

void showTitlePicture(Game& game) {
  game.screens().showGraphics();
  GraphicsScreen& screen = game.graphics();
  drawLine(screen, 80, 30, 480, 260, kDarkBlue, true, 0xCCCC);
  for (std::string_view commands : kBrain) drawCommands(screen, commands);
  screen.setColour(kWhite, kBlack);
  screen.printLineAt(5, 19, "reality is nothing");
  screen.printLineAt(6, 21, "simulation all");
  screen.printLineAt(17, 36, "Moonfield-Labs");
  // At the old pace the picture stands its full time; at a faster one a key ends it. Keys
  // typed meanwhile wait in the buffer either way.
  game.hold(kTitleSeconds);
}

void showIntroScreen(Game& game) {
  TextScreen& screen = game.text();
  screen.clear();
  screen.setColour(kDarkRed, kBlack);
  screen.printLine();
  screen.printLine("        ▐"_cp);
  screen.printLine("     ▐ ▌█╗─╗_"_cp);
  screen.printLine("   ▐ █╪█  ∙  ╗___"_cp);
  screen.printLine(" ▐ █╪ │    ▐▐▐▐▐▐▀"_cp);
  screen.print(" █╪ │  │   ║          "_cp);
  screen.setColour(kWhite, kDarkRed);
  screen.printLine("   T A R V O S - R E A L M  ");
  screen.setColour(kDarkRed, kBlack);
  screen.printLine("╪ │  │      ▌▌▌▌▌"_cp);
  screen.printLine("   │ ╔════─────╝"_cp);
  screen.printLine(" │  ║"_cp);

  screen.setColour(kLightGrey, kBlack);
  screen.printLineAt(13, 1, game.tr("Dieses Strategiespiel ist für 2 Personen !"));
  screen.printLine(game.tr("Es läuft auf einem IBM-PC oder Kompatiblen mit einer EGA - Karte ."));
  screen.printLine(game.tr("(Ist Ihre Grafikkarte nicht abwärtskompatibel zur CGA , so muß die Adresse"));
  screen.printLine(game.tr(" des Bildschirmspeichers im Quelltext des Programmes geändert werden !)"));

  // The credit and the version stand at the foot of the screen, lines 22 and 23.
  screen.setColour(kBrown, kBlack);
  screen.printLineAt(20, 1, {});
  screen.printLine();
  screen.printLine(game.tr("            geschrieben von Moonfield-Labs , Dezember 2026 , Mondfeld"));
  screen.printLine("                           - Version 3.30 -");
  waitForKey(game);
}

void showNoticeScreen(Game& game) {
  TextScreen& screen = game.text();
  screen.clear();
  drawTitleBox(game);
  screen.printLine();
  screen.setColour(kLightGrey, kBlack);
  screen.printLine(game.tr("Auf derselben Diskette wie das Spiel befindet sich auch sein Quelltext ."));
  screen.printLine(game.tr("Er ist ausführlich erläutert , so daß qualifizierte Anwender das Programm"));
  screen.printLine(game.tr("nach ihren eigenen Wünschen verändern und erweitern können ."));
  screen.printLine(game.tr("Viel Spaß beim Tüfteln !"));
  waitForKey(game);
}

}  // namespace tarvos
