// corvath in a browser page: the saved game from IndexedDB, the stage drawn with WebGL2 on the
// page's canvas, frames from requestAnimationFrame.

#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "app/game_content.h"
#include "app/platform_stand_ins.h"
#include "app/web/page_save_export.h"
#include "app/web/web_haptics.h"
#include "app/web/web_saves.h"
#include "app/web/web_status.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/web/run_web.h"
#include "framework/services/save_export.h"
#include "platform/ads/overlay_ad_presenter.h"

namespace {

double WallClockUnixSeconds() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Everything the page runs on, owned by the run's callbacks for the page's life.
struct WebGame {
  std::unique_ptr<engine::Engine> engine;
  std::shared_ptr<corvath::GameContent> content;
  std::unique_ptr<corvath::WebStatus> status;
  std::unique_ptr<corvath::WebSaves> saves;
  std::shared_ptr<corvath::PageSaveExport> panelSaves;  // the settings panel's, installed for the run

  engine::Engine* Make(const std::string& dataFolder, std::string& error) {
    engine = std::make_unique<engine::Engine>(
        engine::EngineSettings{.dataFolder = dataFolder,
                               .assetsFolder = "/assets",
                               .app = {.bundleIdentifier = corvath::RELEASE_BUNDLE, .platform = engine::RuntimePlatform::WEB_PLAYER},
                               .seed = engine::Random::FreshSeed(),
                               .logEcho = &std::cerr});
    engine->GetTime().SetCalendarStart(WallClockUnixSeconds());
    engine::Result<std::shared_ptr<corvath::GameContent>> loaded = corvath::LoadGame(*engine);
    if (!loaded) {
      error = loaded.Error();
      return nullptr;
    }
    content = loaded.Value();
    // The page may turn the (simulated) ads off, as a test that plays on does.
    content->adsEnabled = engine::web::PageOption("ads", 1) != 0;
    corvath::PlatformSetup platform{.ads = content->adsEnabled};
    platform.adPresenter = std::make_unique<platform::ads::OverlayAdPresenter>(*engine);
    platform.haptics = std::make_shared<corvath::WebHaptics>();
    corvath::InstallPlatform(*engine, content->adNetwork, std::move(platform));
    status = std::make_unique<corvath::WebStatus>(*engine);
    // The file in passing stays in memory, out of what IndexedDB keeps.
    saves = std::make_unique<corvath::WebSaves>(*engine, dataFolder, "/tmp/corvath-saves");
    panelSaves = std::make_shared<corvath::PageSaveExport>();
    org::vandrel::framework::services::SaveExportHook::Install(panelSaves);
    return engine.get();
  }
};

}  // namespace

int main() {
  auto game = std::make_shared<WebGame>();
  engine::web::WebSettings settings;
  settings.makeEngine = [game, folder = settings.dataFolder](std::string& error) { return game->Make(folder, error); };
  settings.onStart = [game] { game->engine->Scenes().LoadSceneAsync(game->engine->Scenes().ScenePathByBuildIndex(0)); };
  settings.status = [game] { return game->status->Json(); };
  settings.exportSaves = [game] { return game->saves->Export(); };
  settings.importSaves = [game](std::string_view text) { return game->saves->Import(text); };
  settings.importRefused = [game](const std::string& reason) { game->panelSaves->Refused(reason); };
  settings.maxImportBytes = static_cast<double>(org::vandrel::framework::services::MAX_SAVE_EXPORT_BYTES);
  engine::web::RunWeb(std::move(settings));
  return 0;
}
