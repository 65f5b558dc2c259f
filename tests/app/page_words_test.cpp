// The browser page's own words come from the game's catalogs, in any language there is one
// for, and stay German where there is none.
#include "app/page_words.h"

#include <gtest/gtest.h>

#include <map>

namespace tarvos::testing {
namespace {

// A third language, with words for only some of the page's texts.
class ThirdLanguage : public Translations {
 public:
  std::optional<std::string> find(std::string_view german) const override {
    if (german == "Herunterladen") return "Prenesi";
    if (german == "%s ist im Spielordner.") return "%s je v mapi igre.";
    return std::nullopt;
  }
};

std::map<std::string, std::string> byName(const std::vector<std::pair<std::string, std::string>>& words) {
  return {words.begin(), words.end()};
}

TEST(PageWords, ComeFromTheCatalogAndStayGermanWhereItHasNone) {
  const auto german = byName(pageWords(nullptr));
  EXPECT_EQ(german.at("download"), "Herunterladen");
  EXPECT_EQ(german.at("over"), "Das Spiel ist zu Ende. »Neues Spiel« oder Neu laden (F5) für ein neues Spiel.");
  EXPECT_EQ(german.at("failed"), "Das Programm endete mit einem Fehler: %s");

  const ThirdLanguage third;
  const auto words = byName(pageWords(&third));
  EXPECT_EQ(words.size(), german.size());
  EXPECT_EQ(words.at("download"), "Prenesi");
  EXPECT_EQ(words.at("uploaded"), "%s je v mapi igre.");
  EXPECT_EQ(words.at("over"), german.at("over"));
  // Every word the page shows has a name of its own.
  for (const char* name : {"upload", "files", "download", "restore", "restoreAsk", "restored", "newGame", "focusKey",
                           "notStored", "notRead", "badName", "tooLarge", "refused", "replaceAsk", "uploaded",
                           "keptOnLeaving", "takenOver", "over", "failed"}) {
    EXPECT_TRUE(words.contains(name)) << name;
  }
}

}  // namespace
}  // namespace tarvos::testing
