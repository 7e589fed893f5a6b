#include "app/headless_player.h"

#include <chrono>
#include <string>

#include "app/auto_player.h"
#include "game/model/string_extensions.h"
#include "game/model/user_data_controller.h"
#include "game/screens/win_menu.h"
#include "game/stage/controller/stage.h"

namespace corvath {

using org::vandrel::pellmoor::controllers::UserDataController;

HeadlessResult PlayHeadless(engine::Engine& engine, const HeadlessSettings& settings, std::ostream& out) {
  const auto wallStart = std::chrono::steady_clock::now();
  const engine::Time& time = engine.GetTime();
  const double gameStart = time.TimeSinceStart();
  auto now = [&] { return time.TimeSinceStart() - gameStart; };

  engine.Scenes().LoadSceneAsync(engine.Scenes().ScenePathByBuildIndex(0));

  HeadlessResult result;
  VideoUpgradeTaker videoTaker;
  engine::Handle<Stage> stage;
  double stageStart = 0, wonAt = -1, nextShopping = 0;
  for (long frame = 0; result.stagesWon < settings.stages && now() < settings.seconds &&
                      (settings.frames < 0 || frame < settings.frames);
       ++frame) {
    engine.Step(settings.frameTime);

    Stage* current = Stage::Instance();
    if (!current) continue;
    if (current != stage.Get()) {
      stage = current;
      stageStart = now();
      wonAt = -1;
      nextShopping = stageStart;
    }
    if (!current->IsWon()) {
      if (now() >= nextShopping) {
        BuyCheapestAffordableUpgrades();
        if (settings.watchVideos) videoTaker.TakeCheapestForVideo();
        nextShopping = now() + SHOPPING_INTERVAL;
      }
      continue;
    }
    if (wonAt < 0) wonAt = now();
    if (now() - wonAt < COLLECT_DELAY) continue;

    // The shown win menu: the player taps its collect button.
    auto* winMenu = engine.FindObjectOfType<org::vandrel::corvath::WinMenu>();
    if (!winMenu) continue;
    BuyCheapestAffordableUpgrades();
    UserDataController& user = UserDataController::Instance();
    out << "stage " << user.Stage() << " time " << StringExtensions::FormatFixed(wonAt - stageStart, 1) << " s coins "
        << StringExtensions::FormatFixed(user.Coins(), 0) << " levels " << DescribeUpgradeLevels() << std::endl;
    ++result.stagesWon;
    winMenu->OnClickCollect();
    // Wait for the next stage's scene before looking again.
    stage = current;
    wonAt = 1e300;
  }

  if (auto* network = dynamic_cast<platform::ads::SimulatedAdNetwork*>(platform::ads::AdsSdk::Current()))
    result.ads = network->GetCounters();
  result.gameSeconds = now();
  result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  return result;
}

}  // namespace corvath
