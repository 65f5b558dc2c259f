// The command line: both forms of a value, the end of the options, and what is refused.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tarvos::testing {
namespace {

// What one call of parseCommandLine leaves behind. An empty status means that the options were
// taken and the program can go on; the tests below expect 0 after a request for help and 2 after a
// refusal. Both streams are kept as text, so that a test can tell an answer on out from a
// complaint on err.
struct Parsed {
  std::optional<int> status;
  CommandLine commandLine;
  std::string out;
  std::string err;
};

// Builds the argument list as main would get it, with the program's name as word 0, and runs the
// parser on a fresh CommandLine. The words come by value because argv points at writable
// characters that must live until the parser returns.
Parsed parse(std::vector<std::string> words, const CatalogLanguages& languages = {"en"}) {
  words.insert(words.begin(), "tarvos");
  std::vector<char*> argv;
  // The pointers lead into the strings themselves, so they are taken after the insert above:
  // inserting moves the strings and would leave earlier pointers stale.
  for (std::string& word : words) argv.push_back(word.data());
  // The closing null that main's argv has too. It is not counted: the parser is given
  // words.size().
  argv.push_back(nullptr);
  Parsed parsed;
  std::ostringstream out, err;
  parsed.status = parseCommandLine(static_cast<int>(words.size()), argv.data(), parsed.commandLine, out, err, languages);
  parsed.out = out.str();
  parsed.err = err.str();
  return parsed;
}

TEST(CommandLine, TakesAValueBesideOrAfterAnEqualsSign) {
  for (const auto& words : {std::vector<std::string>{"--headless", "--seed", "5", "--keys", "k"},
                            std::vector<std::string>{"--headless", "--seed=5", "--keys=k"}}) {
    const Parsed parsed = parse(words);
    ASSERT_FALSE(parsed.status) << parsed.err;
    EXPECT_EQ(parsed.commandLine.front, CommandLine::Front::Headless);
    EXPECT_EQ(parsed.commandLine.seed, 5u);
    EXPECT_EQ(parsed.commandLine.keysFile, "k");
  }
}

TEST(CommandLine, ThePaceAndTheRecordingFiles) {
  EXPECT_EQ(parse({}).commandLine.pace, Pace::Normal);
  for (const auto& [word, pace] : {std::pair{"normal", Pace::Normal}, {"fast", Pace::Fast}, {"instant", Pace::Instant}}) {
    const Parsed parsed = parse({"--speed", word});
    ASSERT_FALSE(parsed.status) << parsed.err;
    EXPECT_EQ(parsed.commandLine.pace, pace) << word;
  }
  // One file name follows an equals sign and the other is a word of its own, so the two forms mix
  // in one command line.
  const Parsed parsed = parse({"--terminal", "--record=mine", "--replay", "old"});
  ASSERT_FALSE(parsed.status) << parsed.err;
  EXPECT_EQ(parsed.commandLine.recordFile, "mine");
  EXPECT_EQ(parsed.commandLine.replayFile, "old");
}

TEST(CommandLine, TheComputersLevelIsNormalUnlessChosen) {
  EXPECT_EQ(parse({}).commandLine.level, ai::Level::Normal);
  for (const auto& [word, level] : {std::pair{"easy", ai::Level::Easy}, {"normal", ai::Level::Normal}, {"hard", ai::Level::Hard}}) {
    const Parsed parsed = parse({"--computer", "blue", "--level", word});
    ASSERT_FALSE(parsed.status) << parsed.err;
    EXPECT_EQ(parsed.commandLine.level, level) << word;
  }
}

TEST(CommandLine, DoubleDashEndsTheOptions) {
  const Parsed alone = parse({"--terminal", "--"});
  EXPECT_FALSE(alone.status);
  // The game takes no arguments: what follows is refused, and never read as an option.
  const Parsed after = parse({"--", "--headless"});
  EXPECT_EQ(after.status, 2);
  EXPECT_NE(after.err.find("unexpected argument '--headless'"), std::string::npos) << after.err;
}

TEST(CommandLine, RefusesWhatItCannotUseWithAReason) {
  // Each reason is looked for as a part of the error text, so the words around it may change.
  // 18446744073709551616 is 2^64, one more than a 64-bit unsigned number holds; it must be refused
  // and not wrap round to 0. A scale of 2 is a good value, but not together with --terminal.
  const struct {
    std::vector<std::string> words;
    std::string reason;
  } cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--seed"}, "--seed needs a value"},
      {{"--seed", "-1"}, "--seed needs a whole number"},
      {{"--seed=18446744073709551616"}, "--seed needs a whole number"},
      {{"--scale", "0"}, "--scale needs a whole number from 1 to 16"},
      {{"--terminal", "--scale", "2"}, "belong to the window"},
      {{"--keys", "k"}, "belong to --headless"},
      {{"stray"}, "unexpected argument 'stray'"},
      {{"--speed", "schnell"}, "--speed needs normal, fast or instant"},
      {{"--speed"}, "--speed needs a value"},
      {{"--level", "expert"}, "--level needs easy, normal or hard"},
      {{"--headless", "--replay", "r"}, "--keys plays a recording headless"},
  };
  for (const auto& c : cases) {
    const Parsed parsed = parse(c.words);
    EXPECT_EQ(parsed.status, 2) << c.words[0];
    EXPECT_NE(parsed.err.find(c.reason), std::string::npos) << parsed.err;
    EXPECT_NE(parsed.err.find("Usage: tarvos"), std::string::npos);
  }
}

TEST(CommandLine, HelpListsEveryOptionOfTheTable) {
  const Parsed parsed = parse({"--help"});
  EXPECT_EQ(parsed.status, 0);
  // Going through the table itself means that an option added there and left out of the help fails
  // here.
  for (const CommandOption& option : optionTable()) {
    EXPECT_NE(parsed.out.find("--" + option.name), std::string::npos) << option.name;
  }
  EXPECT_EQ(parse({"-h"}).out, parsed.out);
  // rfind with position 0 can match at the start alone, so this checks the beginning of the line
  // and leaves the version after it open.
  EXPECT_EQ(parse({"--version"}).out.rfind("tarvos ", 0), 0u);
}

// The editions named are German and the languages of the catalogs found, however many.
TEST(CommandLine, HelpAndTheMissingCatalogNameTheEditionsThereAre) {
  // German is not among the languages passed in, yet it comes first in both texts. The help puts
  // "or" before the last edition, the reason for a missing catalog has commas throughout.
  const struct {
    CatalogLanguages languages;
    std::string choice;
    std::string editions;
  } cases[] = {
      {{}, "de (German, the default)", "de"},
      {{"en"}, "de (German, the default) or en", "de, en"},
      {{"en", "fr", "xx"}, "de (German, the default), en, fr or xx", "de, en, fr, xx"},
  };
  for (const auto& c : cases) {
    const Parsed help = parse({"--help"}, c.languages);
    EXPECT_NE(help.out.find("  --language LANG   the language of the screens: " + c.choice + "\n"), std::string::npos)
        << help.out;
    // The placeholder in the usage text must have been replaced, even when no catalog was found.
    EXPECT_EQ(help.out.find("{editions}"), std::string::npos);
    EXPECT_EQ(noCatalogReason("zz", c.languages),
              "there is no catalog for the language 'zz' (the editions there are: " + c.editions + ")");
    // A refusal shows the same usage as --help.
    const Parsed refused = parse({"--nonsense"}, c.languages);
    EXPECT_NE(refused.err.find(help.out), std::string::npos);
  }
}

}  // namespace
}  // namespace tarvos::testing
