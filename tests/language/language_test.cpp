// The editions: German as written, a catalog's texts in the German texts' places, sentences
// with values, and the compiled catalogs found and read by the .mo reader.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "language/catalog_file.h"
#include "language/language.h"
#include "language/mo_catalog.h"
#include "platform/cp437.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace tarvos {
namespace {

class TableCatalog : public Translations {
 public:
  explicit TableCatalog(std::map<std::string, std::string> texts) : texts_(std::move(texts)) {}
  std::optional<std::string> find(std::string_view german) const override {
    const auto found = texts_.find(std::string(german));
    if (found == texts_.end()) return std::nullopt;
    return found->second;
  }

 private:
  std::map<std::string, std::string> texts_;
};

const TableCatalog& sampleCatalog() {
  static const TableCatalog catalog({
      {"Mondjahr", "Moonyear"},
      {"Sonnenjahr", "Sunyear"},
      {"Tote", "Casualties"},
      {"Ritter", "Knights"},
      {"Mann ", "Armies"},
      {"Zurück", "Zurück"},
      {"", "Project-Id-Version: header"},
      {"Die Welt %s kann nicht gelesen werden :", "The world %s cannot be read :"},
      {"%s ist tot", "%s has died"},
      {"- (rot)%s  kontra  %s(blau)", "- %2$s(blue) versus %1$s(red)"},
      {"leer", ""},
      {"Fehler Nr. %s", "Error no. %s"},
  });
  return catalog;
}

TEST(Language, TheGermanEditionShowsEveryTextAsWritten) {
  const Language german;
  EXPECT_TRUE(german.isGerman());
  EXPECT_EQ(german.text("Zurück zum Hauptmenü ."), "Zurück zum Hauptmenü ."_cp);
  EXPECT_EQ(german.text("Die Welt %s kann nicht gelesen werden :", {"FIRST"}), "Die Welt FIRST kann nicht gelesen werden :");
  EXPECT_EQ(german.text("Spielstand abspeichern ? (j/taste)  / %=aufgeben.", {}),
            "Spielstand abspeichern ? (j/taste)  / %=aufgeben.");
}

TEST(Language, ATranslationTakesExactlyTheCellsOfItsGermanText) {
  const Language english(sampleCatalog());
  EXPECT_FALSE(english.isGerman());
  struct Case {
    const char* german;
    std::string shown;
  };
  const Case cases[] = {
      {"Mondjahr", "Moonyear"},      // as long as the German
      {"Sonnenjahr", "Sunyear   "},  // shorter: filled with blanks
      {"Tote", "Casu"},              // longer: cut, never beyond its place
      {"Ritter", "Knights"},         // one cell more: the blank after the German word
      {"Mann ", "Armie"},            // not after a German text that ends in its own blank
      {"Zurück", "Zur\x81" "ck"},   // converted to code page 437
      {"Altes Spiel", "Altes Spiel"},  // not in the catalog: German
      {"leer", "leer"},              // an empty translation is none
      {"", ""},                      // the empty text is no text, not the header
  };
  for (const Case& c : cases) EXPECT_EQ(english.text(c.german), c.shown) << c.german;
}

TEST(Language, ValuesGoIntoTheTranslatedSentenceInTheTranslationsOrder) {
  const Language english(sampleCatalog());
  EXPECT_EQ(english.text("Die Welt %s kann nicht gelesen werden :", {"FIRST"}),
            "The world FIRST cannot be read :" + std::string(10, ' '));
  EXPECT_EQ(english.text("- (rot)%s  kontra  %s(blau)", {"Anna", "Bert"}), "- Bert(blue) versus Anna(red)  ");
  // A sentence, too, may take the one cell after its German place, and no more.
  EXPECT_EQ(english.text("%s ist tot", {"Anna"}), "Anna has died");
  EXPECT_EQ(english.text("%s ist tot", {SentenceValue("Annabel", "Anna")}), "Annabel has ");
  // Too few values leave their places empty; a lone % stays.
  EXPECT_EQ(english.text("Die Welt %s kann nicht gelesen werden :", {}), "The world  cannot be read :" + std::string(10, ' '));
  EXPECT_EQ(Language().text("100% %x %", {"a"}), "100% %x %");
  EXPECT_EQ(Language().text("%1$s%9$s%2$s", {"a", "b"}), "ab");
}

TEST(Language, StoredTextsAreFoundWithTheirNumberAndThePlayersOwnStay) {
  const Language english(sampleCatalog());
  EXPECT_EQ(english.stored("Mondjahr"), "Moonyear");
  EXPECT_EQ(english.stored("Fehler Nr. 27"), "Error no. 27 ");
  EXPECT_EQ(english.stored("Fehler Nr. "), "Fehler Nr. ");
  EXPECT_EQ(english.stored("K\x94nig Anna"), "K\x94nig Anna");
  EXPECT_EQ(english.stored("1234"), "1234");
  // As a value in a sentence a translation keeps its own length.
  EXPECT_EQ(english.storedValue("Sonnenjahr").shown, "Sunyear");
  EXPECT_EQ(english.storedValue("Anna").shown, "Anna");
  EXPECT_EQ(english.storedValue("Fehler Nr. 27").shown, "Error no. 27");
  // The sentence around it takes the cells of the German sentence with the German value.
  EXPECT_EQ(english.text("Die Welt %s kann nicht gelesen werden :", {english.storedValue("Sonnenjahr")}),
            "The world Sunyear cannot be read :" + std::string(13, ' '));
  // The German edition leaves every byte as it is.
  EXPECT_EQ(Language().stored(std::string("a\0b", 3)), std::string("a\0b", 3));
  EXPECT_EQ(Language().storedValue(std::string("a\0b", 3)).shown, std::string("a\0b", 3));
}

TEST(Language, MoreOnTheLineFollowsTheTranslationsLastWordNotItsFill) {
  const Language english(sampleCatalog());
  // "Sonnenjahr" is shown as "Sunyear" and three blanks: the period comes before them.
  EXPECT_EQ(english.followedBy(english.text("Sonnenjahr"), " ."), "Sunyear .   ");
  EXPECT_EQ(english.followedBy(english.text("Mondjahr"), " ."), "Moonyear .");
  EXPECT_EQ(english.followedBy("   ", " ."), "    .");
  // German keeps every blank where it was written.
  EXPECT_EQ(Language().followedBy("Datei  ", " ."), "Datei   .");
}

// A .mo file as msgfmt lays it out: header, the two tables, then the texts.
std::string moFile(const std::vector<std::pair<std::string, std::string>>& entries, bool bigEndian) {
  std::string bytes;
  auto word = [&](uint32_t value) {
    for (int i = 0; i < 4; ++i) {
      const int shift = bigEndian ? 24 - 8 * i : 8 * i;
      bytes += static_cast<char>((value >> shift) & 0xFF);
    }
  };
  const uint32_t count = static_cast<uint32_t>(entries.size());
  word(0x950412de);
  word(0);
  word(count);
  word(28);
  word(28 + 8 * count);
  word(0);
  word(28 + 16 * count);
  uint32_t offset = 28 + 16 * count;
  std::string texts;
  for (int table = 0; table < 2; ++table) {
    for (const auto& entry : entries) {
      const std::string& text = table == 0 ? entry.first : entry.second;
      word(static_cast<uint32_t>(text.size()));
      word(offset);
      offset += static_cast<uint32_t>(text.size() + 1);
      texts += text;
      texts += '\0';
    }
  }
  return bytes + texts;
}

TEST(MoCatalog, ReadsBothByteOrdersAndLeavesOutTheHeaderAndContexts) {
  const std::vector<std::pair<std::string, std::string>> entries = {
      {"", "Content-Type: text/plain; charset=UTF-8\n"},
      {"Mondjahr", "Moonyear"},
      {"Runde", std::string("round\0rounds", 12)},
      {std::string("Runde\0Runden", 12), std::string("round\0rounds", 12)},
      {"menu\x04Spiel", "Game"},
  };
  for (const bool bigEndian : {false, true}) {
    std::string error;
    const auto catalog = MoCatalog::parse(moFile(entries, bigEndian), error);
    ASSERT_TRUE(catalog) << error;
    EXPECT_EQ(catalog->size(), 2u);
    EXPECT_EQ(catalog->find("Mondjahr"), "Moonyear");
    EXPECT_EQ(catalog->find("Runde"), "round");
    EXPECT_EQ(catalog->find(""), std::nullopt);
    EXPECT_EQ(catalog->find("Spiel"), std::nullopt);
  }
}

TEST(MoCatalog, RefusesWhatIsNotAWholeCatalog) {
  const std::string good = moFile({{"Mondjahr", "Moonyear"}}, false);
  std::string badMagic = good;
  badMagic[0] = 'x';
  std::string hugeCount = good;
  hugeCount[8] = '\xff';
  std::string farOffset = good;
  farOffset[28 + 4] = '\x7f';  // the first text starts far beyond the end
  std::string unterminated = good;
  unterminated.back() = 'x';
  std::string badRevision = good;
  badRevision[6] = 2;
  const std::pair<std::string, std::string> cases[] = {
      {"", "empty"},
      {good.substr(0, 27), "shorter than the header"},
      {badMagic, "no catalog"},
      {badRevision, "an unknown revision"},
      {hugeCount, "more texts than bytes"},
      {farOffset, "a text beyond the end"},
      {unterminated, "a text without its zero"},
      {good.substr(0, good.size() - 4), "cut off"},
  };
  for (const auto& [bytes, what] : cases) {
    std::string error;
    EXPECT_FALSE(MoCatalog::parse(bytes, error)) << what;
    EXPECT_FALSE(error.empty()) << what;
  }
}

using testing::fileBytes;

const std::filesystem::path kCatalogs = TARVOS_CATALOG_DIR;

TEST(CatalogFile, FindsAndReadsTheBuiltCatalogWithoutTouchingTheProcess) {
  EXPECT_EQ(findCatalogFolder("en", {"/nonexistent", kCatalogs}), kCatalogs);
  EXPECT_EQ(findCatalogFolder("xx", {kCatalogs}), std::nullopt);
  std::string error;
  EXPECT_FALSE(readCatalog("xx", kCatalogs, error));
  EXPECT_NE(error.find("'xx'"), std::string::npos);

  const char* languageBefore = std::getenv("LANGUAGE");
  const std::string messagesBefore = std::setlocale(LC_MESSAGES, nullptr);
  const auto catalog = readCatalog("en", kCatalogs, error);
  ASSERT_TRUE(catalog) << error;
  EXPECT_EQ(catalog->find("Mondjahr"), "Moon year");
  EXPECT_EQ(catalog->find("Zugriff verweigert"), "Access denied");
  EXPECT_EQ(catalog->find("kein Text des Spiels"), std::nullopt);
  EXPECT_EQ(std::getenv("LANGUAGE"), languageBefore);
  EXPECT_EQ(std::setlocale(LC_MESSAGES, nullptr), messagesBefore);

  // A file in the catalog's place that is no catalog is refused with its name.
  const tarvos::testing::TempFolder folder("not-a-catalog");
  std::filesystem::create_directories(folder.path() / "en/LC_MESSAGES");
  std::ofstream(folder.path() / "en/LC_MESSAGES/tarvos-realm.mo") << "not a catalog";
  EXPECT_FALSE(readCatalog("en", folder.path(), error));
  EXPECT_NE(error.find("tarvos-realm.mo"), std::string::npos) << error;
}

// The width of a text on the screen without its placeholders for values.
size_t cellsWithoutValues(const std::string& text) {
  std::string cp437 = fromUtf8(text);
  size_t cells = cp437.size();
  for (size_t pos = cp437.find('%'); pos != std::string::npos; pos = cp437.find('%', pos + 1)) {
    const size_t end = cp437.find('s', pos);
    if (end != std::string::npos && end - pos <= 3 && cp437.find_first_not_of("0123456789$", pos + 1) == end) {
      cells -= end - pos + 1;
    }
  }
  return cells;
}

TEST(EnglishCatalog, EveryTextFitsTheCellsOfItsGermanOriginalInThePcCharacters) {
  std::string error;
  const auto catalog = MoCatalog::parse(fileBytes(kCatalogs / "en/LC_MESSAGES/tarvos-realm.mo"), error);
  ASSERT_TRUE(catalog) << error;
  EXPECT_GT(catalog->size(), 200u);
  for (const auto& [german, english] : catalog->texts()) {
    // One cell more only after a German text that does not end in a blank: the screen
    // tests check on every English screen that the cell after it was free.
    const size_t room = german.ends_with(' ') ? 0 : 1;
    EXPECT_LE(cellsWithoutValues(english), cellsWithoutValues(german) + room) << german << " -> " << english;
    // A text of the game's screens (all of code page 437 in German) must stay within it;
    // the terminal's own notices are not drawn in the PC characters.
    auto inCodePage = [](const std::string& text) {
      size_t pos = 0;
      while (pos < text.size()) {
        if (!cp437Of(decodeUtf8(text, pos))) return false;
      }
      return true;
    };
    if (inCodePage(german)) {
      EXPECT_TRUE(inCodePage(english)) << "not in code page 437: " << english;
    }
    EXPECT_EQ(english.find_first_of("\n\t"), std::string::npos) << english;
  }
}

}  // namespace
}  // namespace tarvos
