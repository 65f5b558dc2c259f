// web_main.cpp: the browser edition's program: the game's folder in the browser's storage
// with the shipped worlds in it, the options from the page's address, and the game on the
// page's canvas.
#include <exception>
#include <sstream>
#include <string>

#include "app/command_line.h"
#include "app/game_setup.h"
#include "app/page_words.h"
#include "flow/program.h"
#include "language/gettext_catalog.h"
#include "language/mo_catalog.h"
#include "platform/directory_files.h"
#include "platform/program_end.h"
#include "platform/web/embedded_font.h"
#include "platform/web/web_frontend.h"
#include "platform/web/web_page.h"
#include "state/chance.h"
#include "state/game.h"

namespace {

using namespace tarvos;

// The page mounts the browser's storage here before the program starts.
constexpr const char* kGameFolder = "/tarvos";
// The worlds that come with the game and the catalogs, built into the program.
constexpr const char* kShippedFolder = "/shipped";
constexpr const char* kLocaleFolder = "/locale";

// The game's folder, written through to the browser's storage after every file, so that a
// saved game is kept however the page is left.
class StoredFiles final : public Files {
 public:
  // What a page closed in the middle of a save left behind would lie there for ever.
  StoredFiles() { folder_.removeLeftovers(); }
  std::vector<std::string> list(std::string_view extension) override { return folder_.list(extension); }
  // The browser's storage quota, not the file system's, which lives in memory.
  std::optional<uint64_t> freeBytes() override {
    const double bytes = tarvos_page_free_bytes();
    if (!(bytes >= 0)) return std::nullopt;
    return static_cast<uint64_t>(bytes);
  }
  ReadResult read(std::string_view name) override { return folder_.read(name); }
  std::string write(std::string_view name, std::string_view data) override {
    std::string error = folder_.write(name, data);
    if (error.empty()) tarvos_page_store();
    return error;
  }

 private:
  DirectoryFiles folder_{kGameFolder};
};

// The shipped worlds are on hand from the first start; a world of the same name that the
// player made or changed is kept.
void addShippedWorlds(Files& folder) {
  DirectoryFiles shipped(kShippedFolder);
  bool added = false;
  for (const std::string& name : shipped.list("tvr")) {
    if (folder.read(name).ok) continue;
    const auto world = shipped.read(name);
    if (world.ok && DirectoryFiles(kGameFolder).write(name, world.data).empty()) added = true;
  }
  if (added) tarvos_page_store();
}

// The catalog of a language other than German, compiled into the program's file system.
std::optional<MoCatalog> openCatalog(const std::string& language, std::string& error) {
  DirectoryFiles folder(kLocaleFolder + ("/" + language) + "/LC_MESSAGES");
  const auto file = folder.read(std::string(kTextDomain) + ".mo");
  if (!file.ok) {
    error = noCatalogReason(language, catalogLanguages({kLocaleFolder}));
    return std::nullopt;
  }
  return MoCatalog::parse(file.data, error);
}

// The page's own words in the edition the game shows (German without a catalog).
void givePageItsWords(const std::string& language, const Translations* catalog) {
  tarvos_page_language(catalog ? language.c_str() : "de");
  for (const auto& [name, text] : pageWords(catalog)) tarvos_page_word(name.c_str(), text.c_str());
}

int run(const CommandLine& options) {
  std::optional<MoCatalog> catalog;
  if (options.language != "de") {
    std::string error;
    catalog = openCatalog(options.language, error);
    if (!catalog) {
      tarvos_page_ended(exit_status::kBadOptions, ("tarvos: " + error).c_str());
      return exit_status::kBadOptions;
    }
  }
  if (catalog) givePageItsWords(options.language, &*catalog);
  Screens screens;
  const EmbeddedFont font;
  screens.graphics.setFont(&font);
  const auto frontend = createWebFrontend(screens, font);
  StoredFiles files;
  addShippedWorlds(files);
  const uint64_t seed = options.seed.value_or(timeOfDaySeed());
  SeededRandom random(seed);
  // The computer types as a player would, so that the players can follow it.
  ComputerKings computer(options, seed, *frontend, *frontend, ComputerSeats::Timing{});
  Game game(Platform{screens, computer.keyboard(), computer.clock(), *frontend, files}, random);
  computer.seat(game);
  if (catalog) game.language = Language(*catalog);
  game.pace.setPace(options.pace);
  const Translations* words = catalog ? &*catalog : nullptr;
  frontend->setTitle(titleOf(game.pace, words));
  game.pace.onPaceChange([&](Pace) { frontend->setTitle(titleOf(game.pace, words)); });
  try {
    runProgram(game);
  } catch (const ProgramEnd& end) {
    frontend->shutdown();
    tarvos_page_ended(end.status, end.message.c_str());
    return end.status;
  }
  return exit_status::kNormal;
}

}  // namespace

int main(int argc, char** argv) {
  // The page's words are German until a catalog gives them in another language.
  givePageItsWords("de", nullptr);
  // The page passes the options of its address as a command line.
  CommandLine options;
  std::ostringstream refusal;
  if (const auto status = parseCommandLine(argc, argv, options, refusal, refusal, catalogLanguages({kLocaleFolder}))) {
    tarvos_page_ended(*status, refusal.str().c_str());
    return *status;
  }
  try {
    return run(options);
  } catch (const std::exception& error) {
    tarvos_page_ended(exit_status::kError, (std::string("tarvos: ") + error.what()).c_str());
  } catch (...) {
    tarvos_page_ended(exit_status::kError, "tarvos: the program stopped on an unknown error");
  }
  return exit_status::kError;
}
