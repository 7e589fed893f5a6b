#pragma once
// Command-line options of the corvath program.

#include <optional>
#include <string>

namespace corvath {

struct Options {
  bool headless = false;
  int frames = 600;            // frames to run in a headless run
  float frameTime = 1.0f / 60;  // simulated seconds per headless frame
  std::optional<std::string> dataDir;
};

// Parses argv. Returns the exit code to leave with when the program should stop here
// (--help, or bad flags after printing one clear message), or nothing to go on.
std::optional<int> ParseOptions(int argc, char** argv, Options& options);

}  // namespace corvath
