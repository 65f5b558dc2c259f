// The browser page's own words come from the game's catalogs, in any language there is one
// for, and stay German where there is none.
#include "app/page_words.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>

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

// The page asks for its words by name (its controls in index.html, its notes in page.js);
// a name the program does not give would leave a control or a note without words, and a
// word no one asks for is a text translated for nothing.
TEST(PageWords, EveryNameThePageUsesIsGivenAndEveryWordGivenIsUsed) {
  auto sourceOf = [](const char* file) {
    return fileBytes(std::filesystem::path(TARVOS_SOURCE_DIR) / "src/platform/web/page" / file);
  };
  const std::string page = sourceOf("page.js") + sourceOf("index.html");
  ASSERT_GT(page.size(), 1000u);
  std::set<std::string> used;
  const std::regex uses(R"re((?:showStatus|worded)\((?:[^"()]*\? )?"(\w+)"(?: : "(\w+)")?|data-words="(\w+)")re");
  for (auto match = std::sregex_iterator(page.begin(), page.end(), uses); match != std::sregex_iterator(); ++match) {
    for (size_t group = 1; group < match->size(); ++group) {
      if ((*match)[group].matched) used.insert((*match)[group].str());
    }
  }
  std::set<std::string> given;
  for (const auto& [name, text] : pageWords(nullptr)) given.insert(name);
  for (const std::string& name : used) EXPECT_TRUE(given.contains(name)) << "the page asks for \"" << name << "\"";
  for (const std::string& name : given) EXPECT_TRUE(used.contains(name)) << "no one asks for \"" << name << "\"";
}

}  // namespace
}  // namespace tarvos::testing
