// overlays.cpp: the help for each screen, the players' options, and the box they are shown in.
#include "screen/overlays.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/cp437.h"

namespace tarvos {
namespace {

// White on blue: nothing of the game's own screens looks like it.
constexpr int kBoxForeground = 15;
constexpr int kBoxBackground = 1;

// The keys of each screen, German texts of the program.
std::vector<std::string_view> topicLines(HelpTopic topic) {
  // The texts are returned untranslated, and showHelp passes each one through tr. There is no
  // default case, so a topic without lines of its own falls through to the empty list below, and
  // the help then shows just its general lines.
  switch (topic) {
    case HelpTopic::AnyKey:
      return {N_("Eine Taste führt weiter.")};
    case HelpTopic::Line:
      return {N_("Antwort tippen, Rücktaste löscht, Enter schließt ab.")};
    case HelpTopic::Menu:
      return {N_("1 Anleitung   2 Editor   3 neuer Krieg   4 Spiel laden"),
              N_("Im Krieg: Name der Welt (duell, first), Verzögerung,"),
              N_("dann die Namen beider Könige.")};
    case HelpTopic::Orders:
      return {N_("n s w o   ein Schritt nach Nord, Süd, West, Ost"), N_("0         stehen bleiben"),
              N_("1 Land zeigen   2 / 3 Raster ein / aus   4 nochmal"),
              N_("Rücktaste nimmt den letzten Buchstaben zurück.")};
    case HelpTopic::Spell:
      return {N_("j und Enter: der Magier zaubert; n und Enter: nicht.")};
    case HelpTopic::SpellCursor:
      return {N_("8 4 2 6 oder Pfeiltasten bewegen den Cursor."), N_("w Wald, g Gebirge auf freiem Land,"),
              N_("n macht Wald oder Gebirge zu freiem Land.")};
    case HelpTopic::SavePrompt:
      return {N_("j   den Krieg speichern"), N_("%   aufgeben: der andere König wird gefragt"),
              N_("jede andere Taste: weiterspielen")};
    case HelpTopic::SaveName:
      return {N_("Name: höchstens 8 Zeichen, ohne .sps, dann Enter."), N_("Esc: zurück zur Frage nach dem Speichern.")};
    case HelpTopic::Landscape:
      return {N_("8 4 2 6 Cursor   w Wald   g Gebirge   r / b Städte"),
              N_("- / + rote / blaue Hauptstadt   0 fertig"), N_("Esc verlässt den Editor.")};
    case HelpTopic::ArmyPlaces:
      return {N_("8 4 2 6 bewegen die Truppe, Enter stellt sie auf."), N_("Esc verlässt den Editor.")};
    case HelpTopic::EditorLines:
      return {N_("Eingabe tippen, Enter schließt ab."), N_("Esc verlässt den Editor.")};
    case HelpTopic::OtherKing:
      return {N_("Der Krieg wartet auf den König am anderen Rechner."),
              N_("Ist er nicht da:  v  verlassen, mit demselben Befehl geht es weiter;"),
              N_("                  s  speichern und den Krieg beenden.")};
  }
  return {};
}

}  // namespace

// Draws and leaves the box standing, in the box's colours. Callers take their snapshot before this
// call, because it may switch from the graphics to the text screen, and restore it afterwards.
void drawOverlayBox(Game& game, const std::vector<std::string>& lines) {
  // Over a picture the box stands on the text screen alone: drawing and characters mixed in
  // one cell would show neither well.
  if (game.screens().mode() == ScreenMode::Graphics) game.screens().showText();
  // size() counts bytes, so the box fits only lines that have one byte per character.
  size_t width = 0;
  for (const std::string& line : lines) width = std::max(width, line.size());
  // The 4 columns kept free are the two edges and the blank inside each of them.
  width = std::min<size_t>(width, kScreenColumns - 4);
  const int boxWidth = static_cast<int>(width) + 4;
  const int boxHeight = static_cast<int>(lines.size()) + 2;
  // Lines and columns count from 1, hence the + 1. On a screen of 25 lines the options, 9 lines
  // and so 11 high, start at (25 - 11) / 2 + 1 = 8 and end at 18, with 7 lines free above and
  // below.
  const int top = (kScreenLines - boxHeight) / 2 + 1;
  const int left = (kScreenColumns - boxWidth) / 2 + 1;
  TextSurface& screen = game.out();
  screen.setColour(kBoxForeground, kBoxBackground);
  // The rule also spans the two inner blanks. The box characters are written as code page 437
  // bytes.
  const std::string rule(width + 2, '\xC4');
  screen.printAt(top, left, "\xDA" + rule + "\xBF");
  for (size_t i = 0; i < lines.size(); ++i) {
    // Cutting and then padding gives every row the same length, so the right edge is straight and
    // nothing of the screen beneath shows through.
    std::string text = lines[i].substr(0, width);
    text.resize(width, ' ');
    screen.printAt(top + 1 + static_cast<int>(i), left, "\xB3 " + text + " \xB3");
  }
  screen.printAt(top + boxHeight - 1, left, "\xC0" + rule + "\xD9");
}

void showHelp(Game& game) {
  const auto saved = game.screens().snapshot();
  std::vector<std::string> lines = {game.tr("Hilfe"), ""};
  for (std::string_view line : topicLines(game.helpTopic)) lines.push_back(game.tr(line));
  lines.push_back("");
  lines.push_back(game.tr("Tab  Tempo umschalten, jetzt: %s", {game.tr(paceWord(game.pace.pace()))}));
  lines.push_back(game.tr("F2   Einstellungen: Tempo, Gegner, Sprache"));
  lines.push_back(game.tr("Eine beliebige Taste schließt die Hilfe."));
  drawOverlayBox(game, lines);
  // The key that closes the help is dropped here; the screen below does not receive it.
  game.platform.keyboard.waitKey();
  game.screens().restore(*saved);
}

namespace {

// The order in which key 1 steps through the paces; after Instant comes Normal again.
constexpr std::array<Pace, 3> kPaces = {Pace::Normal, Pace::Fast, Pace::Instant};
// The languages of the game's own catalogs, each named in its own words; another is named by
// its catalog.
struct LanguageName {
  const char* code;
  const char* name;
};
constexpr std::array<LanguageName, 2> kLanguages = {{{"de", "Deutsch"}, {"en", "English"}}};
// The blink delays offered, after "none chosen": the old normal first.
constexpr std::array<double, 5> kBlinkDelays = {0.3, 0.1, 0.0, 0.5, 1.0};

// Steps to the next enumerator and from the last back to the first: with a count of 4, value 3
// gives (3 + 1) % 4 = 0. The enumerators must run from 0 without gaps, and count must be raised
// when one is added, or the new one is never reached.
template <typename Enum>
Enum nextOf(Enum value, int count) {
  return static_cast<Enum>((static_cast<int>(value) + 1) % count);
}

std::string opponentText(const Game& game, PlayerOptions::Opponent opponent) {
  switch (opponent) {
    case PlayerOptions::Opponent::ComputerRed: return game.tr("Computer spielt Rot");
    case PlayerOptions::Opponent::ComputerBlue: return game.tr("Computer spielt Blau");
    case PlayerOptions::Opponent::ComputerBoth: return game.tr("Computer gegen Computer");
    // Leaves the switch for the text below it, which also serves any value without a case.
    case PlayerOptions::Opponent::TwoPeople: break;
  }
  return game.tr("zwei Spieler");
}

std::string levelText(const Game& game, PlayerOptions::Level level) {
  switch (level) {
    case PlayerOptions::Level::Easy: return game.tr("leicht");
    case PlayerOptions::Level::Hard: return game.tr("schwer");
    case PlayerOptions::Level::Normal: break;
  }
  return game.tr("normal");
}

std::string languageText(const std::string& code) {
  for (const LanguageName& language : kLanguages) {
    if (code == language.code) return language.name;
  }
  // A language missing from the table is shown by its bare code, so a further catalog needs no
  // entry to be offered.
  return code;
}

std::string delayText(const Game& game, const std::optional<double>& delay) {
  // No delay chosen and a delay of 0 are different settings: the second is shown as "0".
  if (!delay) return game.tr("keine Vorgabe");
  char text[16];
  // %g drops trailing zeros, so 0.3 shows as "0.3" and 1.0 as "1".
  std::snprintf(text, sizeof text, "%g", *delay);
  return text;
}

// The line under the options: whether a change is kept for the next start, where this
// edition keeps settings at all.
std::string keptLine(const Game& game, bool notKept) {
  // Without a remember hook the line says nothing about the next start, since no change is kept
  // for it.
  if (!game.optionsHooks.remember) return game.tr("1 bis 5 ändern, Enter schließt.");
  if (notKept) return game.tr("Nicht gemerkt: die Einstellungen ließen sich nicht schreiben.");
  return game.tr("1 bis 5 ändern, Enter schließt. Für den nächsten Start gemerkt.");
}

std::vector<std::string> optionLines(const Game& game, const PlayerOptions& options, bool notKept) {
  auto item = [&](const char* key, std::string_view label, const std::string& value) {
    std::string line = std::string(key) + "  " + game.tr(label);
    // Pads to 30 characters so that the values line up; a longer label is kept whole and moves its
    // value to the right.
    line.resize(std::max<size_t>(line.size(), 30), ' ');
    return line + value;
  };
  return {game.tr("Einstellungen"),
          "",
          item("1", N_("Tempo"), game.tr(paceWord(game.pace.pace()))),
          game.optionsHooks.opponentFixed
              ? item("2", N_("Gegner in diesem Krieg"), game.tr("der König am anderen Rechner (fest)"))
              : item("2", N_("Gegner im nächsten Krieg"), opponentText(game, options.opponent)),
          item("3", N_("Stufe des Computers"), levelText(game, options.level)),
          item("4", N_("Sprache der Texte"), languageText(options.language)),
          item("5", N_("Verzögerung beim Start"), delayText(game, options.blinkDelay)),
          "",
          keptLine(game, notKept)};
}

}  // namespace

// Every change goes straight into game.options or game.pace, so there is nothing to confirm or
// cancel: Esc closes the box just as Enter does and takes nothing back. In the loop, continue
// means that nothing changed and skips the remember call at the end.
void showOptions(Game& game) {
  PlayerOptions& options = game.options;
  const OptionsHooks& hooks = game.optionsHooks;
  const auto saved = game.screens().snapshot();
  bool notKept = false;
  for (;;) {
    // Drawn afresh on the screen as it was, so that a shorter box leaves nothing behind.
    game.screens().restore(*saved);
    drawOverlayBox(game, optionLines(game, options, notKept));
    const Key key = game.platform.keyboard.waitKey();
    if (key == keys::kEnter || key == keys::kEscape || key == kOptionsKey) break;
    if (key == "1") {
      const Pace now = game.pace.pace();
      // Instant stands at index 2, and (2 + 1) % 3 leads back to Normal. The pace lives in
      // game.pace and not in the options, which is why remember is handed both.
      const auto at = std::find(kPaces.begin(), kPaces.end(), now) - kPaces.begin();
      game.pace.setPace(kPaces[static_cast<size_t>(at + 1) % kPaces.size()]);
    } else if (key == "2") {
      if (hooks.opponentFixed) continue;
      // The 4 must match the number of opponents, as the 3 below must match the levels.
      options.opponent = nextOf(options.opponent, 4);
    } else if (key == "3") {
      options.level = nextOf(options.level, 3);
    } else if (key == "4") {
      const std::vector<std::string>& languages = hooks.languages;
      const auto at = std::find(languages.begin(), languages.end(), options.language) - languages.begin();
      // Has to come before the remainder is taken, which is undefined for a size of 0.
      if (languages.empty()) continue;
      const std::string next = languages[static_cast<size_t>(at + 1) % languages.size()];
      // The option changes only after the switch has succeeded, so the box does not name a
      // language that could not be loaded.
      if (!hooks.switchLanguage || !hooks.switchLanguage(next)) continue;
      options.language = next;
    } else if (key == "5") {
      // Looks for the current delay by exact comparison, which holds for values taken from this
      // table. The steps run none, 0.3, 0.1, 0, 0.5, 1, none. A delay from elsewhere, say 0.7, is
      // not found: at ends at 5 and the choice goes back to none.
      size_t at = 0;
      while (options.blinkDelay && at < kBlinkDelays.size() && kBlinkDelays[at] != *options.blinkDelay) ++at;
      // After the last delay comes "none chosen" again.
      if (!options.blinkDelay) options.blinkDelay = kBlinkDelays[0];
      else if (at + 1 < kBlinkDelays.size()) options.blinkDelay = kBlinkDelays[at + 1];
      else options.blinkDelay.reset();
    } else {
      // Any other key draws the box again without writing the settings.
      continue;
    }
    // Runs after each change, not once at closing. Without a hook notKept stays false; a failed
    // write shows in the next drawing, and a later successful one clears the message.
    notKept = hooks.remember && !hooks.remember(options, game.pace.pace());
  }
  game.screens().restore(*saved);
}

void takeOverlayKeysAtEveryWait(Game& game) {
  // The filter holds a reference to game, so game must outlive it.
  game.keys.addFilter([&game](const Key& key) { return takeOverlayKey(game, key); });
}

// True tells the caller that the key has been used up. Both overlays run to their end in here, so
// the screen is already restored by then.
bool takeOverlayKey(Game& game, const Key& key) {
  if (key == kHelpKey) {
    showHelp(game);
    return true;
  }
  if (key == kOptionsKey) {
    showOptions(game);
    return true;
  }
  return false;
}

}  // namespace tarvos
