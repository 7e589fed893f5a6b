// corvath: the game's program.

#include <iostream>

#include "app/game_content.h"
#include "app/headless_player.h"
#include "app/options.h"
#include "engine/core/engine.h"

int main(int argc, char** argv) {
  corvath::Options options;
  if (std::optional<int> exitCode = corvath::ParseOptions(argc, argv, options)) return *exitCode;

  if (!options.headless) {
    std::cout << "corvath: this build has no window yet; playing headless (see --headless, --stages, --seconds)\n";
  }

  engine::Engine engine({.dataFolder = engine::ResolveDataFolder(options.dataDir),
                         .app = {.systemLanguage = engine::SystemLanguageFromEnvironment()},
                         .logEcho = &std::cerr});
  engine::Result<std::shared_ptr<corvath::GameContent>> game = corvath::LoadGame(engine);
  if (!game) {
    std::cerr << "corvath: " << game.Error() << "\n";
    return 1;
  }

  const corvath::HeadlessResult result = corvath::PlayHeadless(
      engine, {.seconds = options.seconds, .stages = options.stages, .frameTime = options.frameTime}, std::cout);
  std::cout << "corvath: " << result.stagesWon << " stages won in " << result.gameSeconds << " game seconds ("
            << (result.wallSeconds > 0 ? result.gameSeconds / result.wallSeconds : 0) << " game seconds per wall second)\n";
  return 0;
}
