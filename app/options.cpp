/*
 * Turns the command line into an Options value, or into an exit code that ends the program.
 * ParseOptions declares the options to CLI11 and binds most of them straight to fields of the
 * caller's Options, while the seed, window size and language go through small parsers that return
 * a problem text, empty on success. A problem becomes a CLI11 exception, so these refusals and the
 * library's own end in the same catch. Defaults that depend on another option are filled in after
 * parsing, when it is known which ones were typed.
 */
#include "app/options.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include <CLI/CLI.hpp>

namespace corvath {

namespace {

// Window sizes from 64 × 64 to 8192 × 8192 points.
constexpr int MIN_WINDOW_SIDE = 64, MAX_WINDOW_SIDE = 8192;

// "WxH" into the two sides; the message says what is wrong, or is empty.
std::string ParseWindowSize(const std::string& text, Options& options) {
  // The trailing %c catches leftovers: "720x1280" converts two items and passes, "720x1280px"
  // converts three and "720" only one, so both are refused.
  int width = 0, height = 0;
  char rest = 0;
  if (std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &rest) != 2)
    return "expected WIDTHxHEIGHT, such as 720x1280";
  if (width < MIN_WINDOW_SIDE || height < MIN_WINDOW_SIDE || width > MAX_WINDOW_SIDE || height > MAX_WINDOW_SIDE)
    return "each side must be from " + std::to_string(MIN_WINDOW_SIDE) + " to " + std::to_string(MAX_WINDOW_SIDE);
  // Written only after both sides have passed, so a refused size leaves the earlier one whole.
  options.windowWidth = width;
  options.windowHeight = height;
  return {};
}

// Plain decimal digits only: the number parser would wrap "-5" to a huge seed and cap one too big,
// and either would replay something other than what was typed.
std::string ParseSeed(const std::string& text, Options& options) {
  std::uint64_t seed = 0;
  const char* end = text.data() + text.size();
  // Reads the leading digits and reports where it stopped: "12ab" stops short of the end, and
  // 18446744073709551616, one above the largest value, gives a range error.
  const auto [stop, error] = std::from_chars(text.data(), end, seed);
  // Emptiness is tested before text[0] is looked at, and the cast is needed because isdigit is
  // undefined for negative char values. 0 parses but is refused as a seed.
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0])) || error != std::errc() || stop != end ||
      seed == 0)
    return "expected a whole number from 1 to " + std::to_string(UINT64_MAX) + ", not '" + text + "'";
  options.seed = seed;
  return {};
}

// A language by its exact name, as the game stores it.
std::string ParseLanguage(const std::string& text, Options& options) {
  // The result is stored before it is tested, so an unknown name also clears the field; the
  // problem returned then ends the parsing.
  options.language = org::vandrel::framework::models::LanguageIdFromName(text);
  if (options.language) return {};
  return "'" + text + "' is not a language; expected one of " + org::vandrel::framework::models::LanguageIdNames();
}

// Ranges compare false against NaN, so a NaN would pass them: refused first.
const CLI::Validator FINITE(
    [](std::string& text) -> std::string {
      // stod accepts "nan" and "inf", which are refused here. It also reads just the front of
      // "5abc" and finds 5, so such text passes this check and is left to the option's conversion.
      try {
        return std::isfinite(std::stod(text)) ? std::string() : "expected a finite number, not " + text;
      } catch (const std::exception&) {
        return {};  // not a number at all: the option's own conversion says so
      }
    },
    "FINITE");

// An option whose text `parse` reads into `options`, refused with the problem it names.
void AddParsedOption(CLI::App& app, const std::string& name, std::string (*parse)(const std::string&, Options&),
                     Options& options, const std::string& help, const std::string& typeName) {
  // CLI11 keeps the callback and runs it during app.parse, after this function has returned. So
  // name and parse are copied into it, while options is the caller's object and must still be
  // alive then.
  app.add_option_function<std::string>(
         name,
         [name, parse, &options](const std::string& text) {
           // ValidationError is a kind of ParseError, so the catch in ParseOptions turns it into a
           // message that names the option and an exit code.
           if (std::string problem = parse(text, options); !problem.empty()) throw CLI::ValidationError(name, problem);
         },
         help)
      ->type_name(typeName);
}

}  // namespace

// Returns nothing when the program should go on, else its exit code. Fields whose options are not
// typed keep the values the caller's Options came with, apart from the dependent defaults at the
// end. After an exit code the fields may be partly filled and should not be used.
std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
  CLI::App app{"Corvath: an idle shooter. Soldiers shoot a voxel object down; coins buy upgrades."};
  app.add_flag("--headless", options.headless,
               "Play without a window, as fast as the simulation goes: a built-in player collects each win and "
               "buys the cheapest upgrades, and one line is printed per stage won");
  app.add_flag("--load-test", options.loadTest,
               "Instead of the game, the instanced-drawing load test: 100000 small cubes, changed with the left "
               "and right arrow keys");
  app.add_flag("--debug", options.debug,
               "Run as the debug build: test ads, a short interstitial delay, the logger writing, debug tools");
  // The transformer swaps the typed word for its enum value before conversion and refuses words
  // outside this map. Case is ignored, so "Watch" works too.
  const std::map<std::string, AdsChoice> adsChoices = {
      {"watch", AdsChoice::WATCH}, {"skip", AdsChoice::SKIP}, {"off", AdsChoice::OFF}};
  app.add_option("--ads", options.ads,
                 "The ad network: 'watch' (a headless run's player takes every offered video), 'skip' (never; the "
                 "default) or 'off' (no ads at all)")
      ->transform(CLI::CheckedTransformer(adsChoices, CLI::ignore_case));
  // Checks run in the order they are added, so FINITE has to come before Range here and in the
  // other options that use both.
  app.add_option("--seconds", options.seconds, "Game seconds a headless run simulates at most")
      ->check(FINITE)
      ->check(CLI::Range(0.0, 1e7));
  app.add_option("--stages", options.stages, "Stages a headless run wins before it stops")
      ->check(CLI::Range(0, 1000000));
  // Zero is accepted and is not the same as leaving the option out, which keeps the field empty.
  app.add_option("--frames", options.frames, "Frames a headless run simulates at most")
      ->check(CLI::Range(0L, 1000000000L));
  AddParsedOption(app, "--seed", ParseSeed, options,
                  "Seed of the game's random generator (default: a fresh one). Every run prints its seed first; the "
                  "same seed, flags and data folder replay a headless run exactly (unless --real-time)",
                  "N");
  // The lower bound keeps the step above zero, with which game time would not advance. At 0.25 s a
  // game second takes 4 frames.
  app.add_option("--frame-time", options.frameTime, "Simulated seconds per headless frame")
      ->check(FINITE)
      ->check(CLI::Range(0.001f, 0.25f));
  app.add_option("--data-dir", options.dataDir,
                 "Folder for saves and settings (default: $CORVATH_DATA_DIR, else $XDG_DATA_HOME/corvath, "
                 "else ~/.local/share/corvath)")
      ->type_name("DIR")
      ->check(CLI::Validator(
          [](const std::string& dir) {
            // A quoted shell variable that is unset arrives as an empty text; it is refused here
            // instead of being taken for a folder.
            return dir.empty() ? std::string("must not be empty (leave it out for the default folder)") : std::string();
          },
          ""));
  app.add_flag("--real-time", options.realTime,
               "Headless: play on the wall clock at the game's frame rate instead of as fast as the simulation goes");
  app.add_option("--save-trace", options.saveTrace,
                 "Headless: append one line per save to this file (steady-clock seconds, file name, FNV-1a hash of "
                 "the bytes), for checking how far the files on disk trail the game");
  app.add_option("--screenshot", options.screenshot,
                 "In a window: save what it shows after --seconds of play (default 10) as this PNG file, then "
                 "quit");
  app.add_flag("--open-settings", options.openSettings,
               "In a window: open the settings panel as soon as the game screen shows it (for pictures of it)");
  AddParsedOption(app, "--window", ParseWindowSize, options,
                  "The window's size in screen points, WIDTHxHEIGHT (default 1280x720; 720x1280 shows a phone "
                  "held upright)",
                  "WxH");
  AddParsedOption(app, "--lang", ParseLanguage, options,
                  "The interface's language for this run, by name (English, Russian, German, Spanish, ...), over the "
                  "stored and the device's one; it is not stored. A language without texts shows the default one",
                  "NAME");
  // The pointer is kept so that --import can exclude this option. CLI11 applies the exclusion both
  // ways, and TransferSaves relies on getting just one of the two files.
  CLI::Option* exportOption =
      app.add_option("--export", options.exportFile,
                     "Write the saves and settings of the data folder to this one file, then quit (the game must not "
                     "be running on that folder)")
          ->type_name("FILE");
  app.add_option("--import", options.importFile,
                 "Replace the saves and settings of the data folder with those of a file made by --export, then "
                 "quit; a bad file changes nothing, and each replaced file is kept as <name>.before-import")
      ->type_name("FILE")
      ->excludes(exportOption);
  app.add_option("--away", options.away,
                 "Start as if the player had been away this many seconds: the game offers its offline earnings "
                 "for that time (a headless run's player collects them before the first stage)")
      ->check(FINITE)
      ->check(CLI::Range(0.0, 1e9));
  // Declared before --balance, which needs the pointer. The need runs one way: --balance without
  // --report is refused, while --report alone parses.
  CLI::Option* reportOption =
      app.add_option("--report", options.reportFolder,
                     "With --balance: the folder for balance.csv, summary.md and the pictures (made if missing)")
          ->type_name("DIR");
  app.add_flag("--balance", options.balance,
               "Play --stages stages (default 500) with each built-in player (no ads; every video; every video and "
               "two taps a second) in game time at --frame-time (default 1/30 s), write the report to --report, "
               "then quit")
      ->needs(reportOption);
  try {
    app.parse(argc, argv);
    // count tells whether the option was typed, so a typed value always wins: --screenshot a.png
    // alone gives 10 seconds, and with --seconds 3 it stays 3. This must follow parse, since the
    // counts are zero before it.
    if (options.screenshot && app.count("--seconds") == 0) options.seconds = 10;
    if (options.balance && app.count("--stages") == 0) options.stages = 500;
    if (options.balance && app.count("--frame-time") == 0) options.frameTime = 1.0f / 30;
  } catch (const CLI::ParseError& error) {
    // Asking for help also arrives here as an exception. exit prints the help or the error and
    // returns the matching code, 0 for help and nonzero for a bad option.
    return app.exit(error);
  }
  return std::nullopt;
}

}  // namespace corvath
