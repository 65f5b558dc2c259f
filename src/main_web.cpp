// main_web.cpp: the browser edition's program: the game's folder in the browser's storage
// with the shipped worlds in it, the options from the page's address, and the game on the
// page's canvas.
#include <emscripten/emscripten.h>

#include <exception>
#include <sstream>
#include <string>

#include "app/command_line.h"
#include "app/game_setup.h"
#include "app/game_wiring.h"
#include "app/settings.h"
#include "app/page_words.h"
#include "flow/program.h"
#include "language/catalog_file.h"
#include "language/mo_catalog.h"
#include "persist/save_file.h"
#include "platform/cp437.h"
#include "platform/directory_files.h"
#include "platform/key_script.h"
#include "platform/program_end.h"
#include "remote/online_war.h"
#include "remote/remote_kings.h"
#include "platform/web/embedded_font.h"
#include "platform/web/web_connection.h"
#include "platform/web/web_frontend.h"
#include "platform/web/web_page.h"
#include "platform/web/web_storage.h"
#include "state/chance.h"
#include "state/game.h"
#include "state/world_file.h"

namespace {

using namespace tarvos;

// The page mounts the browser's storage here before the program starts.
constexpr const char* kGameFolder = "/tarvos";
// The worlds that come with the game and the catalogs, built into the program.
constexpr const char* kShippedFolder = "/shipped";
constexpr const char* kLocaleFolder = "/locale";
// Where the page puts the seats' secrets of online wars, apart from the game's folder.
constexpr const char* kOnlineFolder = "/online";
// How long each screen of a recording stands before its key is played, at the normal pace,
// as on the desktop.
constexpr double kReplaySecondsPerKey = 0.5;

// The shipped worlds are on hand from the first start; a world of the same name that the
// player made or changed is kept. They lie in the program's memory only: a world restored
// or shipped anew by a newer edition comes from the program, never from the storage.
void addShippedWorlds() {
  DirectoryFiles shipped(kShippedFolder);
  DirectoryFiles folder(kGameFolder);
  for (const std::string& name : shipped.list("tvr")) {
    if (folder.read(name).ok) continue;
    if (const auto world = shipped.read(name); world.ok) folder.write(name, world.data);
  }
}

// ?online=ws://HOST:PORT starts a war, ?online=ws://HOST:PORT/CODE joins or watches one, or
// comes back to the seat this browser keeps there.
struct OnlineWar {
  std::unique_ptr<remote::RemoteKings> kings;  // connected to the server
  std::string server;                          // ws://HOST:PORT
};
// The war's kings; none when the address or the server refuses, with the page told why.
OnlineWar connectOnline(const std::string& url, int& status) {
  std::string error;
  const auto address = remote::parseServerAddress(url, error);
  if (!address) {
    status = exit_status::kBadOptions;
    tarvos_page_ended(status, ("tarvos: --online: " + error).c_str());
    return {};
  }
  auto kings = std::make_unique<remote::RemoteKings>(*address, keptSeatsInBrowser(kOnlineFolder), connectThroughBrowser);
  if (!kings->connect(error)) {
    status = exit_status::kError;
    tarvos_page_ended(status, ("tarvos: " + error).c_str());
    return {};
  }
  return OnlineWar{std::move(kings), remote::serverUrl(*address)};
}

// What the page may ask of the running program through the functions below.
struct RunningProgram {
  Game* game = nullptr;
  std::string answer;     // the last answer, which the page reads before it asks again
  std::string recording;  // with ?record=1: the seed and every key the game took
};
RunningProgram running;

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
  StoredFiles files(kGameFolder);
  addShippedWorlds();
  // ?replay=NAME: a recording in the game's folder, played with its own seed.
  std::string recording;
  std::optional<uint64_t> recordedSeed;
  if (!options.replayFile.empty()) {
    const auto file = files.read(fromUtf8(options.replayFile));
    if (file.ok) recordedSeed = recordingSeed(file.data);
    if (!recordedSeed) {
      const std::string refusal = "tarvos: '" + options.replayFile + "' in the game's folder is no recording";
      tarvos_page_ended(exit_status::kBadOptions, refusal.c_str());
      return exit_status::kBadOptions;
    }
    recording = file.data;
  }
  uint64_t seed = seedOfWar(options, recordedSeed);
  // Online, the server is asked first: a war to join brings its seed.
  OnlineWar online;
  if (!options.online.empty()) {
    int status = exit_status::kNormal;
    online = connectOnline(options.online, status);
    if (!online.kings) return status;
    if (!online.kings->hosting()) seed = online.kings->setup().seed;
  }
  remote::RemoteKings* const onlineKings = online.kings.get();
  if (onlineKings) onlineKings->onServerReach([](bool reachable) { tarvos_page_server(reachable ? 1 : 0); });
  // ?record=1: kept in memory, for the page to download as the desktop's recording file.
  std::function<void(const Key&)> record;
  if (!options.recordFile.empty()) {
    running.recording = recordingHeader(seed);
    record = [](const Key& key) { running.recording += keyScriptOf(key); };
  }
  // The computer types as a player would, so that the players can follow it. The page keeps
  // no settings; a language is switched with the page's words.
  WiredGame wired(options, Settings{}, seed,
                  Edition{.screens = screens,
                          .frontend = *frontend,
                          .files = files,
                          .computerTiming = ComputerSeats::Timing{},
                          .catalog = catalog,
                          .openCatalog = openCatalog,
                          .languages = catalogLanguages({kLocaleFolder}),
                          .replayScript = recording,
                          .replaySecondsPerKey = kReplaySecondsPerKey,
                          .record = record,
                          .seatOtherKings = [&](Game& game) {
                            if (onlineKings) onlineKings->seatAt(game, *frontend, *frontend);
                          },
                          .languageSwitched = givePageItsWords});
  Game& game = wired.game();
  running.game = &game;
  try {
    if (onlineKings) {
      // The page shows the codes of a new war and keeps the war in its address.
      remote::playOnlineWar(game, *onlineKings, seed, [&](const remote::RemoteKings& kings) {
        tarvos_page_online(online.server.c_str(), kings.invitation().c_str(), kings.watchCode().c_str());
      });
    }
    runProgram(game);
  } catch (const ProgramEnd& end) {
    // A war played to its end needs its seat no more.
    if (onlineKings && end.status == exit_status::kNormal && !end.quit) onlineKings->warOver(game);
    running.game = nullptr;
    frontend->shutdown();
    tarvos_page_ended(end.status, end.message.c_str());
    return end.status;
  }
  return exit_status::kNormal;
}

}  // namespace

extern "C" {

// The war as it stood at the last save prompt, for the page to keep in autosave.sps when it
// is left; its size in *size, and null when no war has come to a save prompt.
EMSCRIPTEN_KEEPALIVE const char* tarvos_war_to_keep(int* size) {
  if (!running.game || running.game->warAtLastSavePrompt.empty()) return nullptr;
  *size = static_cast<int>(running.game->warAtLastSavePrompt.size());
  return running.game->warAtLastSavePrompt.data();
}

// With ?record=1, the recording so far, as the desktop's --record writes it; its size in
// *size, and null without one.
EMSCRIPTEN_KEEPALIVE const char* tarvos_recording(int* size) {
  if (running.recording.empty()) return nullptr;
  *size = static_cast<int>(running.recording.size());
  return running.recording.data();
}

// Reads a file the player brings (name in UTF-8) with the game's own reader of its kind (of
// a recording, its first line): why the game could not use it, in UTF-8 in the players'
// language, or "" when it can.
EMSCRIPTEN_KEEPALIVE const char* tarvos_check_upload(const char* name, const char* data, int size) {
  const std::string_view bytes(data, static_cast<size_t>(size));
  const std::string_view fileName(name);
  const Language language = running.game ? running.game->language : Language{};
  GameState scratch;
  std::string reason;
  if (fileName.size() > 4 && sameFileName(fileName.substr(fileName.size() - 4), ".tvr")) {
    reason = decodeWorld(bytes, scratch, language);
  } else if (fileName.size() > 4 && sameFileName(fileName.substr(fileName.size() - 4), ".sps")) {
    reason = decodeSave(bytes, scratch, language);
  } else if (!recordingSeed(bytes)) {
    reason = language.stored(fromUtf8(N_("keine Aufnahme des Spiels")));
  }
  running.answer = toUtf8(reason);
  return running.answer.c_str();
}

}  // extern "C"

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
