#include "app/options.h"

#include <CLI/CLI.hpp>

namespace corvath {

std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
  CLI::App app{"Corvath: an idle shooter. Soldiers shoot a voxel object down; coins buy upgrades."};
  app.add_flag("--headless", options.headless, "Run without a window, as fast as the simulation goes");
  app.add_option("--frames", options.frames, "Frames to simulate in a headless run")->check(CLI::Range(1, 1000000000));
  app.add_option("--frame-time", options.frameTime, "Simulated seconds per headless frame")
      ->check(CLI::Range(0.0001f, 1.0f));
  app.add_option("--data-dir", options.dataDir,
                 "Folder for saves and settings (default: $CORVATH_DATA_DIR, else $XDG_DATA_HOME/corvath, "
                 "else ~/.local/share/corvath)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return app.exit(error);
  }
  return std::nullopt;
}

}  // namespace corvath
