// corvath: the game's program.

#include <chrono>
#include <cstdint>
#include <iostream>

#include "app/balance_report.h"
#include "app/game_content.h"
#include "app/headless_player.h"
#include "app/load_test_scene.h"
#include "app/options.h"
#include "app/platform_stand_ins.h"
#include "app/save_transfer.h"
#include "engine/core/engine.h"
#include "engine/core/quit_signals.h"
#include "framework/localization/service_localization.h"
#include "framework/services/sound/settings_button.h"
#include "game/model/offline_earnings.h"
#include "platform/haptics/logging_haptics.h"
#ifdef CORVATH_DESKTOP
#include "engine/desktop/run_windowed.h"
#include "engine/desktop/sdl_window.h"
#include "platform/ads/overlay_ad_presenter.h"
#include "platform/desktop_notifications/desktop_notifications.h"
#endif

namespace {

// Fractional seconds since the Unix epoch. This clock can jump when the system's time is set, so
// it only dates the game's calendar; the load test is timed on steady_clock.
double WallClockUnixSeconds() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The load test without a window: a fixed number of frames, timed.
int RunLoadTestHeadless(engine::Engine& engine, const corvath::Options& options) {
  // Also the divisor of the average printed below, so the loop and the figure stay in agreement
  // when it changes.
  constexpr int FRAMES = 120;
  engine.Scenes().LoadSceneAsync(corvath::LOAD_TEST_SCENE_PATH);
  // One step before the clock starts, so that whatever the first frame after the load request
  // costs stays out of the average.
  engine.Step(options.frameTime);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < FRAMES; ++i) engine.Step(options.frameTime);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Total seconds to milliseconds per frame: 0.6 s over 120 frames prints 5 ms.
  std::cout << "load test: " << corvath::LOAD_TEST_INSTANCES << " instances, " << seconds * 1000 / FRAMES
            << " ms per headless frame\n";
  return 0;
}

// --export and --import, before any engine opens the data folder.
int TransferSaves(const corvath::Options& options) {
  namespace services = org::vandrel::framework::services;
  // The same resolution main uses for the engine, so --data-dir or its default names the same
  // folder for a transfer as for a game.
  const std::filesystem::path folder = engine::ResolveDataFolder(options.dataDir);
  // Main comes here only when one of the two files is given, and the options exclude each other,
  // so when exportFile is empty importFile can be dereferenced.
  const engine::Result<int> moved =
      options.exportFile ? services::ExportSaves(folder, *options.exportFile, corvath::GameSaveFiles())
                         : services::ImportSaves(*options.importFile, folder, corvath::GameSaveFiles());
  if (!moved) {
    std::cerr << "corvath: " << moved.Error() << "\n";
    return 1;
  }
  // The count is followed by where the files went: the export file, or the data folder for an
  // import.
  std::cout << "corvath: " << moved.Value() << (options.exportFile ? " files exported to " : " files imported into ")
            << (options.exportFile ? *options.exportFile : folder.string()) << "\n";
  return 0;
}

#ifdef CORVATH_DESKTOP
// Clicks the settings button once, in the first frame it is on screen.
void OpenSettingsWhenShown(engine::Engine& engine) {
  // The handler outlives this function, so the flag cannot be a local caught by reference; it is
  // shared because a lambda that is not mutable could not change its own copy.
  auto opened = std::make_shared<bool>(false);
  engine.OnBeginFrame().Subscribe([&engine, opened] {
    if (*opened) return;
    // Until the click this search runs every frame: the button may not exist yet, or may exist
    // under an inactive parent. After the click the handler stays subscribed but returns at once.
    if (auto* button = engine.FindObjectOfType<SettingsButton>(); button && button->Owner().ActiveInHierarchy()) {
      button->OnClick();
      *opened = true;
    }
  });
}
#endif

int RunWindow(engine::Engine& engine, const std::string& firstScene, const corvath::Options& options) {
#ifdef CORVATH_DESKTOP
  if (options.openSettings) OpenSettingsWhenShown(engine);
  // Asked before the window is opened, so a machine without a display gets a hint and exit code 1.
  if (!engine::desktop::DisplayAvailable()) {
    std::cerr << "corvath: no display to open a window on; run with --headless to play without one\n";
    return 1;
  }
  // onStart holds firstScene by reference, and callers may pass a temporary string, so it must not
  // be called after RunWindowed returns. Without --screenshot the path is empty; with it,
  // ParseOptions has set seconds to 10 unless --seconds was given.
  return engine::desktop::RunWindowed(engine, {.width = options.windowWidth, .height = options.windowHeight,
                                               .onStart = [&] { engine.Scenes().LoadSceneAsync(firstScene); },
                                               .screenshotPath = options.screenshot.value_or(""),
                                               .screenshotAfterSeconds = options.seconds});
#else
  (void)engine;
  (void)firstScene;
  (void)options;
  std::cerr << "corvath: this build has no window; run with --headless to play without one\n";
  return 1;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  corvath::Options options;
  // A value means the run is over, and that covers --help as well as a bad option; only an empty
  // result goes on.
  if (std::optional<int> exitCode = corvath::ParseOptions(argc, argv, options)) return *exitCode;
  if (options.exportFile || options.importFile) return TransferSaves(options);

  // Printed first so that any run, a windowed one too, can be replayed with --seed.
  const std::uint64_t seed = options.seed.value_or(engine::Random::FreshSeed());
  // std::endl flushes, so the seed is already out if the run later ends abruptly.
  std::cout << "seed " << seed << std::endl;
  // The report gets the seed but no engine from here: it returns before the one below is made.
  if (options.balance) return corvath::RunBalanceReport(options, seed);

  // Declared before the quit signals and the game content, so it is destroyed after both. The log
  // is echoed to stderr, which keeps stdout for the lines a replay repeats.
  engine::Engine engine({.dataFolder = engine::ResolveDataFolder(options.dataDir),
                         .app = {.bundleIdentifier = options.debug ? corvath::DEBUG_BUNDLE : corvath::RELEASE_BUNDLE,
                                 .systemLanguage = engine::SystemLanguageFromEnvironment()},
                         .seed = seed,
                         .logEcho = &std::cerr});
  // Runs on the wall clock keep the wall's dates; stepped runs keep the fixed simulated calendar so
  // that a replay sees the same dates.
  if (!options.headless || options.realTime) engine.GetTime().SetCalendarStart(WallClockUnixSeconds());
  // Ctrl-C and `kill` end the run the orderly way: every pending save is written.
  engine::QuitSignals quitSignals(engine);

  // Leaves before LoadGame, so the load test runs without the game's content. The scene has to be
  // registered before either runner asks for it by path.
  if (options.loadTest) {
    corvath::RegisterLoadTestScene(engine.Scenes());
    return options.headless ? RunLoadTestHeadless(engine, options) : RunWindow(engine, corvath::LOAD_TEST_SCENE_PATH, options);
  }

  engine::Result<std::shared_ptr<corvath::GameContent>> game = corvath::LoadGame(engine);
  if (!game) {
    std::cerr << "corvath: " << game.Error() << "\n";
    return 1;
  }
  // Set before InstallPlatform, which receives this value on both paths below. WATCH and SKIP both
  // leave ads on; here they differ only in watchVideos for the headless player.
  game.Value()->adsEnabled = options.ads != corvath::AdsChoice::OFF;
  // Before start-up initialises the texts, which then take it over the stored choice.
  org::vandrel::framework::services::ServiceLocalization::Instance().SetRunLanguage(options.language);

  if (!options.headless) {
    corvath::PlatformSetup platform{.ads = game.Value()->adsEnabled};
#ifdef CORVATH_DESKTOP
    platform.adPresenter = std::make_unique<platform::ads::OverlayAdPresenter>(engine);
    platform.notifications = std::make_shared<platform::desktop_notifications::DesktopNotifications>(engine);
#endif
    platform.haptics = std::make_shared<platform::haptics::LoggingHaptics>(engine.Log());
    // The setup is moved from here, so everything it carries must be filled in above.
    corvath::InstallPlatform(engine, game.Value()->adNetwork, std::move(platform));
    // Set before RunWindow, because BuildMainScene creates the OfflineEarnings object with the
    // first game scene. A headless run hands the absence to PlayHeadless instead.
    if (options.away) org::vandrel::corvath::OfflineEarnings::SimulateAbsence(*options.away);
    org::vandrel::framework::services::SaveExportHook::Install(std::make_shared<corvath::FolderSaveExport>(engine));
    return RunWindow(engine, engine.Scenes().ScenePathByBuildIndex(0), options);
  }

  // Only the ads switch is set: no presenter, notifications or haptics are supplied for a headless
  // run.
  corvath::InstallPlatform(engine, game.Value()->adNetwork, {.ads = game.Value()->adsEnabled});
  // A missing --frames becomes -1, which the option's own range of 0 and up cannot produce, so it
  // stays distinct from a request for 0 frames. A missing --away and --away 0 both arrive as 0.
  const corvath::HeadlessResult result = corvath::PlayHeadless(engine,
                                                               {.seconds = options.seconds,
                                                                .stages = options.stages,
                                                                .frames = options.frames.value_or(-1),
                                                                .frameTime = options.frameTime,
                                                                .watchVideos = options.ads == corvath::AdsChoice::WATCH,
                                                                .realTime = options.realTime,
                                                                .saveTrace = options.saveTrace.value_or(""),
                                                                .away = options.away.value_or(0)},
                                                               std::cout);
  // Tested first because the result may carry no ad figures, and then the line is left out.
  if (result.ads)
    std::cout << "ads: " << result.ads->videosShown << " videos shown, " << result.ads->videosRewarded
              << " rewarded, " << result.ads->interstitialsShown << " interstitials shown\n";
  std::cout << "corvath: " << result.stagesWon << " stages won in " << result.gameSeconds << " game seconds\n";
  // The speed is the one thing the wall clock decides, so it stays off the output a replay repeats.
  std::cerr << "corvath: " << (result.wallSeconds > 0 ? result.gameSeconds / result.wallSeconds : 0)
            << " game seconds per wall second\n";
  // The exit code is 0 even when no stage was won, so a script has to read the lines above to
  // judge the run.
  return 0;
}
