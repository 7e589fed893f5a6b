// corvath: the game's program.

#include <iostream>

#include "app/demo_scene.h"
#include "app/options.h"
#include "engine/core/engine.h"

int main(int argc, char** argv) {
  corvath::Options options;
  if (std::optional<int> exitCode = corvath::ParseOptions(argc, argv, options)) return *exitCode;

  if (!options.headless) {
    std::cout << "corvath: this build has no window yet; running headless (see --headless, --frames)\n";
  }

  engine::Engine engine({.dataFolder = engine::ResolveDataFolder(options.dataDir),
                         .app = {.systemLanguage = engine::SystemLanguageFromEnvironment()},
                         .logEcho = &std::cerr});
  corvath::RegisterDemoScene(engine);
  engine.Scenes().LoadSceneAsync("Demo");
  engine.RunFrames(options.frames, options.frameTime);
  std::cout << "corvath: ran " << engine.GetTime().FrameCount() << " frames\n";
  return 0;
}
