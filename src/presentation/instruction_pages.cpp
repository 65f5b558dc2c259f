// instruction_pages.cpp: what the eleven instruction pages say, written as they stand on the screen.
#include "presentation/instruction_pages.h"

#include "language/translations.h"
#include "platform/colours.h"

namespace tarvos {
namespace {

// Builds the text of the game's instructions as data: a page is a list of lines, a line is a list
// of spans, and a span is a text with a foreground and a background colour. Small helpers make the
// coloured spans of the troop entries and of the landscape legend, and buildPages joins them with
// the plain lines. The first call of instructionPages runs buildPages, and later calls return the
// same stored pages. The texts are string literals, which live as long as the program, so views of
// them stay valid in the stored pages.
TextSpan troopName(std::string_view name) { return {name, kBlack, kCyan}; }
// The blinking is part of the foreground value, so no other state has to be switched on or off
// around the span. The spaces at both ends of the glyph string belong to the span and widen the
// magenta field by one cell on each side: \" ô \" takes three cells.
TextSpan troopGlyphs(std::string_view glyphs) { return {glyphs, blinking(kLightMagenta), kMagenta}; }
// The count is ready-made text and not a number, with its leading spaces included. They set it
// apart from the magenta field before it, since spans carry no gap of their own.
TextSpan troopCount(std::string_view count) { return {count, kLightGrey, kBlack}; }

// A troop entry: the name black on cyan, the glyphs of its armies blinking on magenta and
// how many armies of the kind a side has.
TextLine troop(std::string_view name, std::string_view glyphs, std::string_view count) {
  // The three spans follow each other in reading order, and the result is a whole line, so a page
  // lists a troop() call without braces around it. The glyphs and the count are separate strings
  // that nothing here compares: \" fghijkl \" has seven letters and goes with \"7 x\", \" a b c \"
  // has three and goes with \"3 x\". Whoever changes one has to change the other. A name and count
  // that must stand on different lines are built from troopName, troopGlyphs and troopCount
  // directly, as for the morning-star guard.
  return {troopName(name), troopGlyphs(glyphs), troopCount(count)};
}

// One line of the landscape legend: the frame and the words in dark grey, the blocks in
// the colours of their fields.
TextSpan frame(std::string_view text) { return {text, kDarkGrey, kBlack}; }
// One full block is one cell, drawn in the foreground colour, so the black background does not
// show through. The legend passes 2 for the forest, 6 for the mountains, 4 for a red town and 1
// for a blue one, and the light colours for the capitals. The blocks stand between frame() spans
// because a span has one colour pair: a line with a coloured block in it needs at least three
// spans when there is text on both sides.
TextSpan block(int colour) { return {"█", colour, kBlack}; }

// The outer braces hold the pages, the next the lines, the innermost the spans; an empty {} is a
// blank line. N_ by gettext custom marks a text for translation and leaves it as it is; glyphs,
// counts and frame pieces go without it. Line breaks are set by hand, even inside words (\"fort-\"
// and \"setzen\"), so a changed line may need its neighbour changed too. Spaces inside the texts
// align things: on page 6 the step numbers 12345 stand above NNW0S, so step 3 is W and step 4
// stays put.
std::vector<TextPage> buildPages() {
  return {
      // 1: the menu choices 2 and 3
      {
          {N_("Sie befanden sich gerade in der Anfangsroutine von Tarvos-Realm.")},
          {N_("Auf den folgenden Seiten wird Ihnen das Spiel ausführlich erklärt .")},
          {},
          {N_("Mit der Wahl Nr. 2 , der User - Genesis - Routine , können Sie sich eine")},
          {N_("völlig neue Welt erschaffen : Landschaft , Armeestärken und die Geschichte")},
          {N_("dazu denken Sie sich selbst aus . Das sollten Sie aber erst dann tun , wenn")},
          {N_("Sie die Gesetze des Spieles kennen - sonst erschaffen Sie womöglich eine")},
          {N_("Welt , in der kein König Krieg führen möchte !")},
          {N_("Die Routine erzeugt einen .TVR File mit allen Daten , nach dem Sie dann")},
          {N_("bei der Wahl Nr. 3 gefragt werden .")},
          {},
          {N_("Die Wahl Nr. 3 beginnt ein Spiel auf einer Welt Ihrer Wahl . Ihr File")},
          {N_("enthält die Landschaft und sämtliche Anfangswerte der Armeen .")},
          {N_("Mit dem File First.tvr kann es also sofort losgehen !")},
      },
      // 2: the old game, and giving up
      {
          {N_("Bei der Wahl Nr. 4 können Sie ein altes, unterbrochenes Spiel fort-")},
          {N_("setzen . Es steht in einem *.sps File , den Sie während des Spieles")},
          {N_("abspeichern können - und zwar immer dann , wenn alle Bewegungen und")},
          {N_("Kämpfe einer Runde ausgeführt worden sind .")},
          {},
          {},
          {N_("Das ist doch wesentlich eleganter , als unter Zeitdruck gezwungen zu")},
          {N_("sein , die Worte  ICH GEBE AUF  durch den")},
          {N_("Raum zu plärren ...  ((%) eintippen)")},
      },
      // 3: two kings at war
      {
          {N_("Um Tarvos-Realm zu spielen benötigt man zwei Spieler , die gegenein-")},
          {N_("ander Krieg führen . Jeder von beiden ist der König einer Seite .")},
          {},
          {{N_("Es bekriegen sich :")}, {N_(" HELLROT "), kLightRed}, {N_(" und ")}, {N_(" HELLBLAU "), kLightBlue}},
          {},
          {N_("Die Spieler ziehen abwechselnd alle ihre Armeen . Während dieser Phase")},
          {N_("darf nur einer von beiden am Computer sitzen - der andere schaut weg !")},
          {N_("Danach folgt die Kampfphase , bei der beide zusehen dürfen , und dann")},
          {N_("beginnen die Bewegungsphasen von vorn .")},
          {},
          {N_("Gespielt wird in der Landschaft der gewählten Welt . Gewonnen hat der Spieler ,")},
          {N_("der als erster die gegnerische Hauptstadt erobert !")},
      },
      // 4: the landscape and what it does to armies
      {
          {N_("Landschaft der Tarvosreich :")},
          {frame("┌──────┐")},
          {frame("│  "), block(2), frame(N_(" ──── Wald"))},
          {frame("│     "), block(6), frame(N_(" ──────── Gebirge"))},
          {frame("│"), block(4), frame(N_(" ─── rote Stadt"))},
          {frame("│ "), block(1), frame(N_(" ── blaue Stadt"))},
          {frame("│")},
          {frame("│  "), block(kLightBlue), block(kLightRed), frame(N_(" ──────── jeweilige Hauptstadt !"))},
          {},
          {N_("Gebirge : will eine Armee dieses Feld betreten , so entscheidet der")},
          {N_("          Zufall , ob es ihr gelingt .")},
          {N_("Wald    : hier kann sich eine Armee verirren , oder einzelne Männer")},
          {N_("          finden den Weg nicht mehr zurück .")},
          {N_("Städte  : haben eine kleine eigene Verteidigung und geben einer Armee ,")},
          {N_("          die in ihnen steht , einen großen Vorteil bei der Abwehr .")},
          {N_("          Eine Stadt ist erobert , wenn eine feindliche Armee mindestens")},
          {N_("          einmal in ihr war . Dann verlieren alle Armeen der anderen Seite")},
          {N_("          etwas Motivation , die Armeen des Eroberers gewinnen etwas")},
          {N_("          hinzu , und die Stadt wechselt die Seite .")},
      },
      // 5: what an army's fighting power is made of
      {
          {N_("Jede Armee auf dem Spielplan ist in ihrer Kampstärke von drei Faktoren")},
          {N_("abhängig : Motivation , Kampfkraft und Anzahl der Männer .")},
          {},
          {N_("Die Motivation ändert sich im Laufe des Spieles , zum Beispiel wenn Städte")},
          {N_("den Besitzer wechseln oder wenn Kämpfe gewonnen oder verloren werden .")},
          {N_("Wird eine Armee eine ganze Runde lang garnicht bewegt , so steigt ihre")},
          {N_("Motivation ein wenig an (Einigeln) . Sie reicht von 0 bis höchstens 10 .")},
          {},
          {N_("Die Kampfkraft ist vom Programm festgelegt und ändert sich nie .")},
          {},
          {N_("Die Anzahl der Männer nimmt meistens ab - und je weniger Männer eine")},
          {N_("Armee hat , desto schlechter kämpft sie .")},
      },
      // 6: moon years, sun years and the orders
      {
          {N_("In der Kopfzeile des Monitors stehen nachher die Worte : Mondjahr / Sonnen-")},
          {N_("jahr . Sie bestimmen , wieviele Züge alle Armeen in dieser Runde machen .")},
          {N_("Jede Armee bekommt ihre Richtung als Buchstaben N , S , W , O oder 0 für")},
          {N_("Stehenbleiben - im Mondjahr 5 Züge im voraus , im Sonnenjahr 10 .")},
          // The order entry takes only small letters; the players must hear it here.
          {N_("Getippt werden die Buchstaben klein : n , s , w , o !")},
          {},
          {N_("Ein Beispiel :                 12345   (Mondjahr)")},
          {"                               NNW0S"},
          {},
          {N_("Zuerst führt jede Armee ihren ersten Schritt aus , dann alle Armeen ihren")},
          {N_("zweiten und so weiter . Wessen Armeen dabei zuerst ziehen , entscheidet")},
          {N_("der Zufall .")},
      },
      // 7: battles
      {
          {N_("Bewegt sich eine Armee auf ein Feld das bereits vom Gegner besetzt ist ,")},
          {N_("so kommt es zum Kampf . Sein Ausgang hängt ab von der Anzahl der Männer ,")},
          {N_("der Motivation , der Kampfkraft , dem Gelände des Verteidigers , der Stel-")},
          {N_("lung einer Führerfigur und ein klein wenig vom Glück .")},
          {},
          {N_("Es gibt drei Ausgänge :")},
          {},
          {N_("Unentschieden : Es wurde nur Blut vergossen , keiner ist gewichen .")},
          {N_("Verloren      : Die Armee muß ihr Feld räumen und vergißt alle ihre")},
          {N_("                restlichen Züge .")},
          {N_("Gewonnen      : Die Armee besetzt das Feld des Verlierers und vergißt vor")},
          {N_("                lauter Freude vielleicht ihre weiteren Züge .")},
          {},
          {N_("Sieg und Niederlage verändern die Motivation der beteiligten Armeen .")},
      },
      // 8: the leader figures
      {
          {N_("All das was sich jetzt etwas kompliziert anmaßt , geschieht im Spiel ohne")},
          {N_("Ihr Zutun - Sie bewegen nur Ihre Armeen !")},
          {N_("Es folgt nun die Kurzerläuterung Ihrer Truppen !")},
          {N_("(Die Daten beziehen sich auf den File : First.tvr)")},
          {},
          troop(N_("König + seine Leibwache"), " ô ", "   1 x"),
          {N_("Hohe Motivation , sehr gute Kampfkraft , geringe Anzahl .")},
          {N_("Betritt der König eine eigene Stadt ist dies die neue Hauptstadt !")},
          {},
          troop(N_("Magier + seine Druiden"), " Θ ", "   1 x"),
          {N_("mittlere Motivation , sehr gute Kampfkraft , sehr geringe Anzahl .")},
          {N_("Wird der Magier eine Runde lang garnicht bewegt - kann er auf einem Feld")},
          {N_("eine andere Landschaftsform erwirken !")},
          {},
          troop(N_("General + seine Hauptleute"), " ¥ ", "   1 x"),
          {N_("Hohe Motivation , sehr gute Kampfkraft in Wald oder Gebirge , geringe Anzahl.")},
          {},
          {N_("Befindet sich eine dieser Führerfiguren bei einem Kampf in einem Nachbar-")},
          {N_("feld zur eigenen Armee - erhöht dies die Motivation der Einheit !")},
      },
      // 9: the common troops
      {
          troop(N_("Bogenschützen"), " a b c ", "    3 x"),
          {N_("normale Söldnermotivation , in offenem Gelände gute Kampfwerte")},
          {},
          troop(N_("Ritter"), " d e ", "    2 x"),
          {N_("Hohe Motivation , generell sehr gute Kampfwerte")},
          {},
          troop(N_("Soldaten"), " fghijkl ", "    7 x"),
          {N_("na eben Söldner...")},
          {},
          troop(N_("Drachen"), " ≡ ", "    1 x"),
          {N_("Schwache Motivation , sehr hohe Kampfkraft , keinerlei Anfälligkeit für")},
          {N_("Hindernisse (Wald / Gebirge) !")},
          {},
          troop(N_("Schwertkämpfer"), " m n o p ", "    4 x"),
          {N_("normale Kampfwerte , erhöhte Kampfwerte im Gebirge")},
      },
      // 10: the guards; the morning-star guard's count stands on a line of its own
      {
          {troopName(N_("Wache Morgenstern")), troopGlyphs(" q r ")},
          {troopCount("    2 x")},
          {N_("gute Motivation , hohe Kampfkraft")},
          {},
          troop(N_("Wache Speer"), " s t ", "    2 x"),
          {N_("gute Motivation , gut im offenen Gelände")},
          {},
          troop(N_("Wache Rammbock"), " ÷ ", "    1 x"),
          {N_("gute Motivation , sehr gute Kampfwerte bei einem Angriff auf eine Stadt")},
          {},
          troop(N_("Wache Armbrust"), " ├ ", "    1 x"),
          {N_("gute Motivation , gute Kampfwerte")},
      },
      // 11: the analysis after the war
      {
          {N_("Am Ende des Spieles - Wenn ein König gewonnen hat - bekommen Sie")},
          {N_("Daten über den Verlauf des Krieges zur Analyse . Die Kurven der Grafik")},
          {N_("reichen allerdings nur über die ersten 56 Runden - das genügt aber meist")},
          {N_("vollauf .")},
          {},
          {},
          {N_("Soweit die Erklärungen - Ich wünsche Ihnen ein interessantes Spiel !")},
          {N_("(vergessen Sie nicht : NUR ein Spiel...)")},
      },
  };
}

}  // namespace

// Gives the pages in reading order, so index 0 is page 1 and index 10 is page 11. The numbers in
// the comments of buildPages are not stored in the pages: putting a page in or moving one shifts
// the index of those after it. The texts come out in the German wording of the source, apart from
// any translation, which the code that shows them has to look up.
const std::vector<TextPage>& instructionPages() {
  // A local static is set up when control first reaches it, and since C++11 this happens once even
  // if several threads arrive together. The nested lists are therefore built a single time, and
  // not at all in a run that never asks for the instructions. As the pages stay stored, a text
  // translated inside buildPages would keep the language of that first call.
  static const std::vector<TextPage> pages = buildPages();
  // The caller gets a reference to the stored pages and not a copy. It stays valid until the
  // static is destroyed at program exit, and being const it keeps one reader from changing what
  // the next one sees.
  return pages;
}

}  // namespace tarvos
