// instruction_pages.cpp: what the eleven instruction pages say, written as they stand on the screen.
#include "presentation/instruction_pages.h"

namespace tarvos {
namespace {

// Colours of the pages: the plain text, the legend of the landscape, the troop entries.
constexpr int kGrey = 7;
constexpr int kDarkGrey = 8;
constexpr int kLightRed = 12;
constexpr int kLightBlue = 9;
constexpr int kBlinkingLightMagenta = 16 + 13;

TextSpan troopName(std::string_view name) { return {name, 0, 3}; }
TextSpan troopGlyphs(std::string_view glyphs) { return {glyphs, kBlinkingLightMagenta, 5}; }
TextSpan troopCount(std::string_view count) { return {count, kGrey, 0}; }

// A troop entry: the name black on cyan, the glyphs of its armies blinking on magenta and
// how many armies of the kind a side has.
TextLine troop(std::string_view name, std::string_view glyphs, std::string_view count) {
  return {troopName(name), troopGlyphs(glyphs), troopCount(count)};
}

// One line of the landscape legend: the frame and the words in dark grey, the blocks in
// the colours of their fields.
TextSpan frame(std::string_view text) { return {text, kDarkGrey, 0}; }
TextSpan block(int colour) { return {"█", colour, 0}; }

std::vector<TextPage> buildPages() {
  return {
      // 1: the menu choices 2 and 3
      {
          {"Sie befanden sich gerade in der Anfangsroutine von Tarvos-Realm."},
          {"Auf den folgenden Seiten wird Ihnen das Spiel ausführlich erklärt ."},
          {},
          {"Mit der Wahl Nr. 2 , der User - Genesis - Routine , können Sie sich eine"},
          {"völlig neue Welt erschaffen : Landschaft , Armeestärken und die Geschichte"},
          {"dazu denken Sie sich selbst aus . Das sollten Sie aber erst dann tun , wenn"},
          {"Sie die Gesetze des Spieles kennen - sonst erschaffen Sie womöglich eine"},
          {"Welt , in der kein König Krieg führen möchte !"},
          {"Die Routine erzeugt einen .TVR File mit allen Daten , nach dem Sie dann"},
          {"bei der Wahl Nr. 3 gefragt werden ."},
          {},
          {"Die Wahl Nr. 3 beginnt ein Spiel auf einer Welt Ihrer Wahl . Ihr File"},
          {"enthält die Landschaft und sämtliche Anfangswerte der Armeen ."},
          {"Mit dem File First.tvr kann es also sofort losgehen !"},
      },
      // 2: the old game, and giving up
      {
          {"Bei der Wahl Nr. 4 können Sie ein altes, unterbrochenes Spiel fort-"},
          {"setzen . Es steht in einem *.sps File , den Sie während des Spieles"},
          {"abspeichern können - und zwar immer dann , wenn alle Bewegungen und"},
          {"Kämpfe einer Runde ausgeführt worden sind ."},
          {},
          {},
          {"Das ist doch wesentlich eleganter , als unter Zeitdruck gezwungen zu"},
          {"sein , die Worte  ICH GEBE AUF  durch den"},
          {"Raum zu plärren ...  ((%) eintippen)"},
      },
      // 3: two kings at war
      {
          {"Um Tarvos-Realm zu spielen benötigt man zwei Spieler , die gegenein-"},
          {"ander Krieg führen . Jeder von beiden ist der König einer Seite ."},
          {},
          {{"Es bekriegen sich :"}, {" HELLROT ", kLightRed}, {" und "}, {" HELLBLAU ", kLightBlue}},
          {},
          {"Die Spieler ziehen abwechselnd alle ihre Armeen . Während dieser Phase"},
          {"darf nur einer von beiden am Computer sitzen - der andere schaut weg !"},
          {"Danach folgt die Kampfphase , bei der beide zusehen dürfen , und dann"},
          {"beginnen die Bewegungsphasen von vorn ."},
          {},
          {"Gespielt wird in der Landschaft der gewählten Welt . Gewonnen hat der Spieler ,"},
          {"der als erster die gegnerische Hauptstadt erobert !"},
      },
      // 4: the landscape and what it does to armies
      {
          {"Landschaft der Tarvosreich :"},
          {frame("┌──────┐")},
          {frame("│  "), block(2), frame(" ──── Wald")},
          {frame("│     "), block(6), frame(" ──────── Gebirge")},
          {frame("│"), block(4), frame(" ─── rote Stadt")},
          {frame("│ "), block(1), frame(" ── blaue Stadt")},
          {frame("│")},
          {frame("│  "), block(kLightBlue), block(kLightRed), frame(" ──────── jeweilige Hauptstadt !")},
          {},
          {"Gebirge : will eine Armee dieses Feld betreten , so entscheidet der"},
          {"          Zufall , ob es ihr gelingt ."},
          {"Wald    : hier kann sich eine Armee verirren , oder einzelne Männer"},
          {"          finden den Weg nicht mehr zurück ."},
          {"Städte  : haben eine kleine eigene Verteidigung und geben einer Armee ,"},
          {"          die in ihnen steht , einen großen Vorteil bei der Abwehr ."},
          {"          Eine Stadt ist erobert , wenn eine feindliche Armee mindestens"},
          {"          einmal in ihr war . Dann verlieren alle Armeen der anderen Seite"},
          {"          etwas Motivation , die Armeen des Eroberers gewinnen etwas"},
          {"          hinzu , und die Stadt wechselt die Seite ."},
      },
      // 5: what an army's fighting power is made of
      {
          {"Jede Armee auf dem Spielplan ist in ihrer Kampstärke von drei Faktoren"},
          {"abhängig : Motivation , Kampfkraft und Anzahl der Männer ."},
          {},
          {"Die Motivation ändert sich im Laufe des Spieles , zum Beispiel wenn Städte"},
          {"den Besitzer wechseln oder wenn Kämpfe gewonnen oder verloren werden ."},
          {"Wird eine Armee eine ganze Runde lang garnicht bewegt , so steigt ihre"},
          {"Motivation ein wenig an (Einigeln) . Sie reicht von 0 bis höchstens 10 ."},
          {},
          {"Die Kampfkraft ist vom Programm festgelegt und ändert sich nie ."},
          {},
          {"Die Anzahl der Männer nimmt meistens ab - und je weniger Männer eine"},
          {"Armee hat , desto schlechter kämpft sie ."},
      },
      // 6: moon years, sun years and the orders
      {
          {"In der Kopfzeile des Monitors stehen nachher die Worte : Mondjahr / Sonnen-"},
          {"jahr . Sie bestimmen , wieviele Züge alle Armeen in dieser Runde machen ."},
          {"Jede Armee bekommt ihre Richtung als Buchstaben N , S , W , O oder 0 für"},
          {"Stehenbleiben - im Mondjahr 5 Züge im voraus , im Sonnenjahr 10 ."},
          // The order entry takes only small letters; the players must hear it here.
          {"Getippt werden die Buchstaben klein : n , s , w , o !"},
          {},
          {"Ein Beispiel :                 12345   (Mondjahr)"},
          {"                               NNW0S"},
          {},
          {"Zuerst führt jede Armee ihren ersten Schritt aus , dann alle Armeen ihren"},
          {"zweiten und so weiter . Wessen Armeen dabei zuerst ziehen , entscheidet"},
          {"der Zufall ."},
      },
      // 7: battles
      {
          {"Bewegt sich eine Armee auf ein Feld das bereits vom Gegner besetzt ist ,"},
          {"so kommt es zum Kampf . Sein Ausgang hängt ab von der Anzahl der Männer ,"},
          {"der Motivation , der Kampfkraft , dem Gelände des Verteidigers , der Stel-"},
          {"lung einer Führerfigur und ein klein wenig vom Glück ."},
          {},
          {"Es gibt drei Ausgänge :"},
          {},
          {"Unentschieden : Es wurde nur Blut vergossen , keiner ist gewichen ."},
          {"Verloren      : Die Armee muß ihr Feld räumen und vergißt alle ihre"},
          {"                restlichen Züge ."},
          {"Gewonnen      : Die Armee besetzt das Feld des Verlierers und vergißt vor"},
          {"                lauter Freude vielleicht ihre weiteren Züge ."},
          {},
          {"Sieg und Niederlage verändern die Motivation der beteiligten Armeen ."},
      },
      // 8: the leader figures
      {
          {"All das was sich jetzt etwas kompliziert anmaßt , geschieht im Spiel ohne"},
          {"Ihr Zutun - Sie bewegen nur Ihre Armeen !"},
          {"Es folgt nun die Kurzerläuterung Ihrer Truppen !"},
          {"(Die Daten beziehen sich auf den File : First.tvr)"},
          {},
          troop("König + seine Leibwache", " ô ", "   1 x"),
          {"Hohe Motivation , sehr gute Kampfkraft , geringe Anzahl ."},
          {"Betritt der König eine eigene Stadt ist dies die neue Hauptstadt !"},
          {},
          troop("Magier + seine Druiden", " Θ ", "   1 x"),
          {"mittlere Motivation , sehr gute Kampfkraft , sehr geringe Anzahl ."},
          {"Wird der Magier eine Runde lang garnicht bewegt - kann er auf einem Feld"},
          {"eine andere Landschaftsform erwirken !"},
          {},
          troop("General + seine Hauptleute", " ¥ ", "   1 x"),
          {"Hohe Motivation , sehr gute Kampfkraft in Wald oder Gebirge , geringe Anzahl."},
          {},
          {"Befindet sich eine dieser Führerfiguren bei einem Kampf in einem Nachbar-"},
          {"feld zur eigenen Armee - erhöht dies die Motivation der Einheit !"},
      },
      // 9: the common troops
      {
          troop("Bogenschützen", " a b c ", "    3 x"),
          {"normale Söldnermotivation , in offenem Gelände gute Kampfwerte"},
          {},
          troop("Ritter", " d e ", "    2 x"),
          {"Hohe Motivation , generell sehr gute Kampfwerte"},
          {},
          troop("Soldaten", " fghijkl ", "    7 x"),
          {"na eben Söldner..."},
          {},
          troop("Drachen", " ≡ ", "    1 x"),
          {"Schwache Motivation , sehr hohe Kampfkraft , keinerlei Anfälligkeit für"},
          {"Hindernisse (Wald / Gebirge) !"},
          {},
          troop("Schwertkämpfer", " m n o p ", "    4 x"),
          {"normale Kampfwerte , erhöhte Kampfwerte im Gebirge"},
      },
      // 10: the guards; the morning-star guard's count stands on a line of its own
      {
          {troopName("Wache Morgenstern"), troopGlyphs(" q r ")},
          {troopCount("    2 x")},
          {"gute Motivation , hohe Kampfkraft"},
          {},
          troop("Wache Speer", " s t ", "    2 x"),
          {"gute Motivation , gut im offenen Gelände"},
          {},
          troop("Wache Rammbock", " ÷ ", "    1 x"),
          {"gute Motivation , sehr gute Kampfwerte bei einem Angriff auf eine Stadt"},
          {},
          troop("Wache Armbrust", " ├ ", "    1 x"),
          {"gute Motivation , gute Kampfwerte"},
      },
      // 11: the analysis after the war
      {
          {"Am Ende des Spieles - Wenn ein König gewonnen hat - bekommen Sie"},
          {"Daten über den Verlauf des Krieges zur Analyse . Die Kurven der Grafik"},
          {"reichen allerdings nur über die ersten 56 Runden - das genügt aber meist"},
          {"vollauf ."},
          {},
          {},
          {"Soweit die Erklärungen - Ich wünsche Ihnen ein interessantes Spiel !"},
          {"(vergessen Sie nicht : NUR ein Spiel...)"},
      },
  };
}

}  // namespace

const std::vector<TextPage>& instructionPages() {
  static const std::vector<TextPage> pages = buildPages();
  return pages;
}

}  // namespace tarvos
