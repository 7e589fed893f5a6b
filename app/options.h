#pragma once
// Command-line options of the corvath program.

#include <cstdint>
#include <optional>
#include <string>

#include "framework/localization/language_id.h"

namespace corvath {

// How the ad network serves the run: in headless runs the built-in player takes every offered video
// (WATCH) or none (SKIP); OFF starts no ad network at all, as with the ads switch of start-up off.
enum class AdsChoice { WATCH, SKIP, OFF };

struct Options {
  bool headless = false;
  bool debug = false;           // run as the debug build's application record
  AdsChoice ads = AdsChoice::SKIP;
  bool loadTest = false;
  double seconds = 3600;        // game seconds a headless run simulates at most
  int stages = 10;              // stages a headless run wins before it stops
  std::optional<long> frames;   // frames a headless run simulates at most
  std::optional<std::uint64_t> seed;  // the engine's generator; drawn at random (and printed) when absent
  float frameTime = 1.0f / 60;  // simulated seconds per headless frame
  bool realTime = false;        // a headless run on the wall clock at the game's frame rate
  std::optional<std::string> saveTrace;  // a headless run appends a line per save to this file
  std::optional<std::string> dataDir;
  std::optional<std::string> screenshot;  // saved from the window after `seconds` of play
  bool openSettings = false;  // a window opens the settings panel as soon as it is there
  int windowWidth = 1280, windowHeight = 720;  // the window's size in screen points
  // The interface's language for this run, over the stored and the device's; not stored.
  std::optional<org::vandrel::framework::models::LanguageId> language;
  std::optional<std::string> exportFile;  // write the saves and settings to this file, then quit
  std::optional<std::string> importFile;  // replace the saves and settings from this file, then quit
  std::optional<double> away;  // seconds the player was away before this run, for offline earnings
  bool balance = false;                    // the balance simulation of the built-in players, then quit
  std::optional<std::string> reportFolder;  // where the balance simulation writes its report
};

// Parses argv. Returns the exit code to leave with when the program should stop here
// (--help, or bad flags after printing one clear message), or nothing to go on.
std::optional<int> ParseOptions(int argc, char** argv, Options& options);

}  // namespace corvath
