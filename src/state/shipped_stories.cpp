// shipped_stories.cpp: the stories of the worlds that come with the game.
#include "state/shipped_stories.h"

#include "platform/cp437.h"

namespace tarvos {

// The full war of first.tvr.
const ShippedStory kFirstWorldStory = {
    N_("Vor langer Zeit lebten die Reiche Rotfels und Blaustein in Frieden."),
    N_("Man tauschte Käse gegen Wolle und Wolle gegen Käse, und die Könige"),
    N_("schickten sich zum Geburtstag Karten mit goldenem Rand."),
    N_("Eines Tages kam eine Karte zu spät. Der blaue König sagt: die Post."),
    N_("Der rote König sagt, die Post sei eben blau gewesen."),
    N_("Seitdem herrscht Krieg, vom Westmeer bis zum Ostmeer."),
    N_("Jeder König führt sechsundzwanzig Truppen: seine Leibwache, einen"),
    N_("Magier, einen General, Bogenschützen, Ritter, Soldaten, Drachen,"),
    N_("Schwertkämpfer und Wachen mit Morgenstern, Speer, Rammbock und"),
    N_("Armbrust. Rot steht im Westen, Blau im Osten."),
    N_("Dazwischen liegen Wälder, in denen sich schon mancher verlaufen hat,"),
    N_("und Gebirge, vor denen sogar Ritter umkehren. Nur die Drachen fliegen"),
    N_("darüber hinweg und halten das für eine gute Idee."),
    N_("Städte des Gegners kann man erobern, wenn ihre Mauern nicht halten."),
    N_("Wer aber die Hauptstadt des Feindes nimmt, hat den Krieg gewonnen."),
    N_("Der Magier lässt Wälder wachsen und Berge verschwinden, aber nur,"),
    N_("wenn er gerade keine anderen Befehle hat."),
    N_("Möge der klügere König siegen. Oder wenigstens der schnellere."),
};

// The short war of duell.tvr.
const ShippedStory kDuellWorldStory = {
    N_("Rotfels und Blaustein haben sich wieder einmal nichts zu sagen."),
    N_("Diesmal aber wollen beide Könige zum Abendessen zu Hause sein."),
    N_("Darum treffen sich die Heere auf einem kleinen Stück Land, wo die"),
    N_("beiden Hauptstädte so nah beieinander liegen, dass man von einer"),
    N_("Stadtmauer zur anderen die Wäsche des Nachbarn sehen kann."),
    N_("Jeder König hat nur eine Handvoll Truppen mitgebracht: Leibwache,"),
    N_("Magier, General, Bogenschützen, Ritter, zwei Haufen Soldaten, den"),
    N_("Drachen, Schwertkämpfer und ein paar Wachen. Der Rest hat Urlaub."),
    N_("Zwischen den Städten steht ein einziger Wald. Wer hineingeht, kommt"),
    N_("vielleicht wieder heraus, aber nicht unbedingt dort, wo er wollte."),
    N_("Im Norden und im Süden liegen zwei Städte je Seite und etwas Gebirge,"),
    N_("damit die Landkarte nicht ganz so leer aussieht."),
    N_("Wer zuerst die Hauptstadt des anderen einnimmt, hat gewonnen."),
    N_("Lange nachdenken hilft wenig: schon im dritten Jahr kann alles"),
    N_("vorbei sein, und im Sonnenjahr laufen die Truppen doppelt so weit."),
    N_("Also: Schwerter gezückt, Drachen gesattelt, Mittagessen eingepackt."),
    N_("Der Verlierer zahlt das Abendessen."),
    N_("Der Gewinner auch, aber das weiß er noch nicht."),
};

// Holds the story against one shipped story after the other; one full match is enough, and a mix
// of lines from both gives false. The match is exact, so an added blank or a changed letter makes
// it a story of its own. An empty story gives false as well, since no shipped line is empty.
bool isShippedStory(const std::array<std::string, kStoryLines + 1>& story) {
  // A further shipped story has to join this list, or its world's text would count as one written
  // by the world's maker.
  for (const ShippedStory* shipped : {&kFirstWorldStory, &kDuellWorldStory}) {
    bool same = true;
    // The story counts its lines from 1 and the shipped array from 0: story[1] is held against
    // entry 0, story[18] against entry 17. The shipped line is turned into code page 437 first,
    // because an umlaut such as the one in "Käse" takes two bytes in UTF-8 and one there; compared
    // raw, unchanged lines would differ. The loop stops at the first line that differs.
    for (int line = 1; line <= kStoryLines && same; ++line) same = story[line] == fromUtf8((*shipped)[line - 1]);
    // The flag is still true only when the loop ran through to the last line.
    if (same) return true;
  }
  return false;
}

}  // namespace tarvos
