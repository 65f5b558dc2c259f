// main.cpp: picks the front end from the command line, runs the program, and makes sure
// the screen is restored on every way out.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/command_line.h"
#include "app/game_setup.h"
#include "app/game_wiring.h"
#include "app/settings.h"
#include "desktop/home_folder.h"
#include "desktop/icon.h"
#include "flow/program.h"
#include "persist/autosave.h"
#include "persist/recording_file.h"
#include "language/catalog_file.h"
#include "platform/cp437.h"
#include "platform/directory_files.h"
#include "platform/font.h"
#include "platform/headless/headless.h"
#include "platform/program_end.h"
#include "platform/terminal/terminal.h"
#include "remote/lws/lws_connection.h"
#include "remote/online_war.h"
#include "remote/remote_kings.h"
#include "seat/computer_seats.h"
#include "state/chance.h"
#include "state/game.h"
#if TARVOS_HAVE_WINDOW
#include "platform/window/window.h"
#endif

namespace {

using namespace tarvos;

// How long each screen of a recording stands before its key is played, at the normal pace.
constexpr double kReplaySecondsPerKey = 0.5;
// How long the players see why their war did not go where it always goes.
constexpr double kSecondsToShowARefusedAutosave = 3;

// The catalog of a language other than German: the one in the build folder beside the
// program when it runs uninstalled, else the installed one.
std::vector<std::filesystem::path> catalogFolders() {
  std::error_code ignored;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ignored);
  // An installed game finds its catalogs from where it lies, as it finds its worlds, so that
  // a package unpacked anywhere reads its own.
  return {program.parent_path() / "locale", program.parent_path() / TARVOS_LOCALE_FROM_PROGRAM, TARVOS_LOCALE_DIR};
}

std::optional<MoCatalog> openCatalog(const std::string& language, const CatalogLanguages& languages,
                                     std::string& error) {
  const auto folder = findCatalogFolder(language, catalogFolders());
  if (!folder) {
    error = noCatalogReason(language, languages);
    return std::nullopt;
  }
  return readCatalog(language, *folder, error);
}

// The whole file, or nothing where it cannot be read.
std::optional<std::string> readWholeFile(const std::string& path) {
  // A folder opens like a file and reads as nothing.
  std::error_code ignored;
  std::ifstream file(path, std::ios::binary);
  if (!file || std::filesystem::is_directory(path, ignored)) return std::nullopt;
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The recording's keys and its seed; nothing with the reason where it cannot be shown.
std::optional<uint64_t> readRecording(const std::string& path, std::string& keys, std::string& refusal) {
  const auto file = readWholeFile(path);
  if (!file) {
    refusal = "cannot read the recording '" + path + "'";
    return std::nullopt;
  }
  const std::optional<uint64_t> seed = recordingSeed(*file);
  if (!seed) refusal = "'" + path + "' is no recording: its first line gives no seed";
  keys = *file;
  return seed;
}

// The front end the options ask for, or why none opens: a refusal is the command line's
// fault (told with the usage), an error the machine's.
struct OpenedFrontend {
  std::unique_ptr<Frontend> frontend;
  const HeadlessFrontend* headless = nullptr;  // its record must be written whole
  std::string refusal;
  std::string error;
};

OpenedFrontend openHeadless(const CommandLine& options, Screens& screens, const PcFont* font) {
  OpenedFrontend opened;
  HeadlessFrontend::Options headless;
  if (!options.keysFile.empty()) {
    // A key script that cannot be read would play no keys at all.
    const auto bytes = readWholeFile(options.keysFile);
    if (!bytes) {
      opened.refusal = "cannot read the key script '" + options.keysFile + "'";
      return opened;
    }
    headless.script = parseKeyScript(*bytes);
  }
  headless.dumpDirectory = options.dumpDirectory;
  headless.soundLogPath = options.soundLog;
  // Without the PC font the pictures show every character as a solid cell.
  headless.font = font;
  auto frontend = std::make_unique<HeadlessFrontend>(screens, std::move(headless));
  if (!options.soundLog.empty() && !frontend->soundLogOpen()) {
    opened.refusal = "cannot write the sound log '" + options.soundLog + "'";
    return opened;
  }
  opened.headless = frontend.get();
  opened.frontend = std::move(frontend);
  return opened;
}

OpenedFrontend openFrontend(const CommandLine& options, Screens& screens, const PcFont* font,
                            const std::string& fontError, const NoticeTranslation& translate) {
  if (options.front == CommandLine::Front::Headless) return openHeadless(options, screens, font);
  OpenedFrontend opened;
#if TARVOS_HAVE_WINDOW
  const bool tryWindow = options.front == CommandLine::Front::Window ||
                         (options.front == CommandLine::Front::Default && windowDisplayAvailable());
  if (tryWindow) {
    if (font) {
      // The class the desktop entry names, so that docks join the window to the entry.
      constexpr int kWindowIconSize = 64;
      const WindowOptions window{options.scale, options.squarePixels, font, TARVOS_APP_ID,
                                 WindowIcon{kWindowIconSize, iconRgba(crownIcon(kWindowIconSize))}};
      opened.frontend = createWindowFrontend(screens, window, opened.error);
    } else {
      opened.error = fontError;
    }
    if (!opened.frontend && options.front == CommandLine::Front::Window) return opened;
  }
#else
  (void)font;
  (void)fontError;
  if (options.front == CommandLine::Front::Window) {
    opened.error = "this tarvos was built without the window (SDL2)";
    return opened;
  }
#endif
  // Where no window opens, the game plays in the terminal.
  if (!opened.frontend) opened.frontend = createTerminalFrontend(screens, opened.error, translate);
  return opened;
}

// The kings of an online war, on the server the options name: a war to join brings its
// seed. A refusal is the address's fault, an error the connection's.
std::unique_ptr<remote::RemoteKings> joinOnline(const std::string& url, uint64_t& seed, std::string& refusal,
                                                std::string& error) {
  const auto address = remote::parseServerAddress(url, error);
  if (!address) {
    refusal = "--online: " + error;
    return nullptr;
  }
  auto kings = std::make_unique<remote::RemoteKings>(*address, remote::keptSeatsInFile(remote::kKeptSeatsFile),
                                                     remote::connectThroughLibwebsockets);
  if (!kings->connect(error)) return nullptr;
  if (!kings->hosting()) seed = kings->setup().seed;
  return kings;
}

// Runs the program to its end; the status and what is to be said on stderr.
int playToTheEnd(Game& game, const CommandLine& options, uint64_t seed, const OpenedFrontend& opened,
                 remote::RemoteKings* onlineKings) {
  Frontend& frontend = *opened.frontend;
  int status = exit_status::kNormal;
  std::string message;
  try {
    if (onlineKings) {
      const bool headless = options.front == CommandLine::Front::Headless;
      remote::playOnlineWar(game, *onlineKings, seed, headless ? remote::tellCodesOnStderr : remote::TellCodes{});
    }
    runProgram(game);
  } catch (const ProgramEnd& end) {
    status = end.status;
    message = end.message;
    // A war played to its end needs its seat no more.
    if (onlineKings && end.status == exit_status::kNormal && !end.quit) onlineKings->warOver(game);
    // A war ended from outside (the window closed, Ctrl+C, a signal) is not lost.
    if (end.quit && !game.warAtLastSavePrompt.empty()) {
      const WarEndReport kept =
          keepWarEndedFromOutside(game, playersHomeFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
      if (kept.worthShowing) frontend.showBeforeTheEnd(kSecondsToShowARefusedAutosave);
      if (!message.empty()) message += "\n";
      message += kept.message;
    }
  } catch (const std::exception& error) {
    status = exit_status::kError;
    message = std::string("tarvos: ") + error.what();
  } catch (...) {
    status = exit_status::kError;
    message = "tarvos: the program stopped on an unknown error";
  }
  frontend.shutdown();
  if (opened.headless && !opened.headless->recordFailure().empty() && status != exit_status::kError) {
    status = exit_status::kError;
    message = opened.headless->recordFailure();
  }
  if (!message.empty()) std::cerr << message << "\n";
  return status;
}

// Plays with the front end the options ask for; the screen is given back before it returns.
int run(const CommandLine& options, const CatalogLanguages& languages, const Settings& settings) {
  auto refuse = [&languages](const std::string& reason) { return refuseOption(std::cerr, reason, languages); };
  auto fail = [](const std::string& error) {
    std::cerr << "tarvos: " << error << "\n";
    return exit_status::kError;
  };
  // The catalog is opened before a front end takes the screen, so that a missing one is
  // said plainly on the terminal.
  std::optional<MoCatalog> catalog;
  std::string error;
  if (options.language != "de") {
    catalog = openCatalog(options.language, languages, error);
    if (!catalog) return refuse(error);
  }
  // The texts the front ends show of their own (the title, the terminal's notices), in UTF-8.
  const NoticeTranslation translate = [&catalog](std::string_view german) { return inCatalog((catalog ? &*catalog : nullptr), german); };

  std::string recording;
  std::optional<uint64_t> recordedSeed;
  if (!options.replayFile.empty()) {
    recordedSeed = readRecording(options.replayFile, recording, error);
    if (!recordedSeed) return refuse(error);
  }
  uint64_t seed = seedOfWar(options, recordedSeed);
  std::unique_ptr<remote::RemoteKings> onlineKings;
  if (!options.online.empty()) {
    std::string refusal;
    onlineKings = joinOnline(options.online, seed, refusal, error);
    if (!refusal.empty()) return refuse(refusal);
    if (!onlineKings) return fail(error);
  }
  GrowingFile record;
  if (!options.recordFile.empty()) {
    if (const std::string why = startRecording(record, options.recordFile, recordingHeader(seed)); !why.empty()) {
      return refuse("cannot write the recording '" + options.recordFile + "': " + why);
    }
  }

  Screens screens;
  std::string fontError;
  const std::unique_ptr<PcFont> font = PcFont::loadInstalled(fontError);
  // Characters on the graphics screen are drawn into its picture when they are written.
  screens.graphics.setFont(font.get());
  const OpenedFrontend opened = openFrontend(options, screens, font.get(), fontError, translate);
  if (!opened.refusal.empty()) return refuse(opened.refusal);
  if (!opened.frontend) return fail(opened.error);

  DirectoryFiles files;
  // What a game killed in the middle of a save left behind would lie there for ever.
  files.removeLeftovers();
  const bool headless = options.front == CommandLine::Front::Headless;
  // Headless, the computer types at once; a watcher of the window or the terminal can follow.
  ComputerSeats::Timing timing;
  if (headless) timing.keySeconds = 0;
  WiredGame wired(options, settings, seed,
                  Edition{.screens = screens,
                          .frontend = *opened.frontend,
                          .files = files,
                          .computerTiming = timing,
                          .catalog = catalog,
                          .openCatalog = [&languages](const std::string& language, std::string& why) {
                            return openCatalog(language, languages, why);
                          },
                          .languages = languages,
                          .replayScript = recording,
                          .replaySecondsPerKey = kReplaySecondsPerKey,
                          .record = record.isOpen() ? [&record](const Key& key) { record.append(keyScriptOf(key)); }
                                                    : std::function<void(const Key&)>{},
                          .seatOtherKings = [&](Game& game) {
                            if (onlineKings) onlineKings->seatAt(game, *opened.frontend, *opened.frontend);
                          },
                          .languageSwitched = nullptr});
  // The options (F2) are remembered where this run reads the settings.
  SettingsKeeper keeper(headless ? std::nullopt : settingsFile(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")),
                        settings, wired.game().options, options.pace);
  wired.game().optionsHooks.remember = [&keeper](const PlayerOptions& chosen, Pace pace) { return keeper.remember(chosen, pace); };
  return playToTheEnd(wired.game(), options, seed, opened, onlineKings.get());
}

// The players' settings, where this run reads them: a run with a key script plays only what
// its options say, so that it plays alike on every machine.
Settings playersSettings(const CommandLine& options) {
  if (options.front == CommandLine::Front::Headless) return {};
  const auto file = settingsFile(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  if (!file) return {};
  Settings settings = readSettings(*file);
  // A language whose catalog has gone would keep the game from starting.
  if (settings.language && *settings.language != "de" && !findCatalogFolder(*settings.language, catalogFolders())) {
    settings.language.reset();
  }
  return settings;
}

// Whether a file can be made at path: its folder is there and may be written to.
bool canBeMade(const std::string& path) {
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ignored;
  return !std::filesystem::is_directory(path, ignored) && std::filesystem::is_directory(folder, ignored) &&
         access(folder.c_str(), W_OK) == 0;
}

// Why the command line cannot be played, found before anything is written (the players'
// folder of --home, a recording), so that a refused command line leaves the disk as it was;
// "" where nothing stands in the way. The files are read again where they are used.
std::string refusalBeforeStart(const CommandLine& options, const CatalogLanguages& languages) {
  if (options.language != "de" && !findCatalogFolder(options.language, catalogFolders())) {
    return noCatalogReason(options.language, languages);
  }
  if (std::string keys, refusal; !options.replayFile.empty() && !readRecording(options.replayFile, keys, refusal)) {
    return refusal;
  }
  if (!options.keysFile.empty() && !readWholeFile(options.keysFile)) {
    return "cannot read the key script '" + options.keysFile + "'";
  }
  // Screens and sounds that cannot be written would be lost without a word.
  std::error_code ignored;
  if (!options.dumpDirectory.empty() && !std::filesystem::is_directory(options.dumpDirectory, ignored)) {
    return "--dump-dir needs an existing folder, not '" + options.dumpDirectory + "'";
  }
  if (!options.soundLog.empty() && !canBeMade(options.soundLog)) {
    return "cannot write the sound log '" + options.soundLog + "'";
  }
  if (!options.recordFile.empty() && !canBeMade(options.recordFile)) {
    return "cannot write the recording '" + options.recordFile + "'";
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine options;
  const CatalogLanguages languages = catalogLanguages(catalogFolders());
  if (const auto status = parseCommandLine(argc, argv, options, std::cout, std::cerr, languages)) return *status;
  // The settings are the start of the command line, and the options given win over them.
  const Settings settings = playersSettings(options);
  if (settings != Settings{}) {
    options = CommandLine{};
    applySettings(settings, options);
    std::ostringstream ignored;
    parseCommandLine(argc, argv, options, ignored, ignored, languages);
  }
  if (const std::string refusal = refusalBeforeStart(options, languages); !refusal.empty()) {
    return refuseOption(std::cerr, refusal, languages);
  }
  if (options.home) {
    // The files named on the command line are where the player was, not in the home folder.
    for (std::string* path :
         {&options.keysFile, &options.dumpDirectory, &options.soundLog, &options.recordFile, &options.replayFile}) {
      if (!path->empty()) *path = std::filesystem::absolute(*path).string();
    }
    if (const std::string error = enterPlayersHome(); !error.empty()) {
      std::cerr << "tarvos: " << error << "\n";
      return exit_status::kError;
    }
  }
  // An error while a front end starts still unwinds, so the front end gives the screen back.
  try {
    return run(options, languages, settings);
  } catch (const std::exception& error) {
    std::cerr << "tarvos: " << error.what() << "\n";
  } catch (...) {
    std::cerr << "tarvos: the program stopped on an unknown error\n";
  }
  return exit_status::kError;
}
