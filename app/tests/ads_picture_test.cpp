// The ads as the window shows them, read back from the screen: the banner strip across the whole
// width at the bottom with the game above it, and a rewarded video covering the whole screen with
// its countdown while the game's time stands still. Runs on a virtual display; skips itself where
// no OpenGL context can be made.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "app/game_content.h"
#include "app/platform_stand_ins.h"
#include "engine/core/file_io.h"
#include "engine/core/tests/engine_fixture.h"
#include "engine/desktop/run_windowed.h"
#include "engine/desktop/sdl_window.h"
#include "engine/render/image_codec.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/services/ads/service_ads.h"
#include "platform/ads/ad_overlay.h"
#include "platform/ads/overlay_ad_presenter.h"

namespace corvath {
namespace {

using org::vandrel::framework::services::ads::ServiceAds;

constexpr int WIDTH = 640, HEIGHT = 360;

engine::Color At(const engine::render::Texture& picture, int x, int yFromTop) {
  const std::uint8_t* p = &picture.Pixels()[(static_cast<std::size_t>(yFromTop) * picture.Width() + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
}

bool Near(engine::Color a, engine::Color b) {
  return std::abs(a.r - b.r) < 0.05f && std::abs(a.g - b.g) < 0.05f && std::abs(a.b - b.b) < 0.05f;
}

// True once `condition` has held for half a second of unscaled time.
std::function<bool()> Held(engine::Engine& engine, std::function<bool()> condition) {
  return [&engine, condition = std::move(condition), since = -1.0]() mutable {
    if (!condition()) {
      since = -1;
      return false;
    }
    if (since < 0) since = engine.GetTime().UnscaledTime();
    return engine.GetTime().UnscaledTime() - since >= 0.5;
  };
}

class AdsPictureTest : public ::testing::Test {
 protected:
  ~AdsPictureTest() override {
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
  }

  // Plays the game in a window with the ad overlay until `ready` holds, calling `everyFrame` at the
  // start of each frame, and returns that frame's picture; empty when no window could be had.
  std::optional<engine::render::Texture> Play(engine::Engine& engine, const std::function<bool()>& ready,
                                              const std::function<void()>& everyFrame) {
    engine::Result<std::shared_ptr<GameContent>> game = LoadGame(engine);
    EXPECT_TRUE(game.Ok()) << game.Error();
    if (!game) return std::nullopt;
    // Every load fills at once and nothing fails, so the picture does not depend on a roll.
    platform::ads::AdNetworkSettings network = game.Value()->adNetwork;
    for (platform::ads::AdKindSettings* kind : {&network.banner, &network.interstitial, &network.rewarded}) {
      kind->fillRate = 1;
      kind->loadFailShare = kind->showFailShare = kind->closedEarlyShare = 0;
      kind->loadLatency = 0.5f;
    }
    InstallPlatform(engine, network, {.adPresenter = std::make_unique<platform::ads::OverlayAdPresenter>(engine)});
    const engine::Callback<void()> hook(everyFrame);
    engine.OnBeginFrame().Subscribe(hook);
    const std::filesystem::path shot = dataFolder / "ads.png";
    const int result = engine::desktop::RunWindowed(
        engine, {.width = WIDTH, .height = HEIGHT,
                 .onStart = [&] { engine.Scenes().LoadSceneAsync(engine.Scenes().ScenePathByBuildIndex(0)); },
                 .screenshotPath = shot.string(),
                 .screenshotWhen = ready});
    engine.OnBeginFrame().Unsubscribe(hook);
    if (result != 0 && !std::filesystem::exists(shot)) return std::nullopt;
    EXPECT_EQ(result, 0);
    engine::Result<std::string> file = engine::ReadFile(shot);
    EXPECT_TRUE(file.Ok()) << file.Error();
    if (!file) return std::nullopt;
    engine::Result<engine::render::Texture> decoded = engine::render::DecodeImage(*file);
    EXPECT_TRUE(decoded.Ok()) << decoded.Error();
    if (!decoded) return std::nullopt;
    return std::move(*decoded);
  }

  std::filesystem::path dataFolder = engine::testing::FreshTempFolder();
};

TEST_F(AdsPictureTest, TheBannerIsAStripAcrossTheBottomWithTheGameAboveIt) {
  if (!engine::desktop::DisplayAvailable()) GTEST_SKIP() << "no display";
  engine::Engine engine({.dataFolder = dataFolder, .seed = 5});
  // Half a second after the strip came up.
  const std::optional<engine::render::Texture> picture = Play(engine, Held(engine, [&engine] {
    auto* overlay = engine.FindObjectOfType<platform::ads::AdOverlay>();
    return overlay && overlay->BannerStrip() && overlay->BannerStrip()->ActiveInHierarchy();
  }), [] {});
  if (!picture) GTEST_SKIP() << "no OpenGL 4.3 context";

  auto* overlay = engine.FindObjectOfType<platform::ads::AdOverlay>();
  ASSERT_NE(overlay, nullptr);
  ASSERT_NE(overlay->BannerStrip(), nullptr);
  ASSERT_TRUE(overlay->BannerStrip()->ActiveInHierarchy());
  const engine::Color strip = overlay->BannerStrip()->GetComponent<engine::ui::Image>()->DrawColor();
  const int height = static_cast<int>(ServiceAds::Instance().GetBannerHeight());
  ASSERT_GT(height, 10);
  ASSERT_LT(height, HEIGHT / 4);

  // Across the whole width, just inside the strip's lower part (clear of its badge and label).
  for (int x : {2, WIDTH / 4, WIDTH / 2 + 60, WIDTH - 3})
    EXPECT_TRUE(Near(At(*picture, x, HEIGHT - 3), strip)) << "x " << x;
  // Above it, the game.
  for (int x : {2, 40, WIDTH - 3}) EXPECT_FALSE(Near(At(*picture, x, HEIGHT - height - 8), strip)) << "x " << x;
}

TEST_F(AdsPictureTest, ARewardedVideoCoversTheScreenWithItsCountdownWhileTheGameWaits) {
  if (!engine::desktop::DisplayAvailable()) GTEST_SKIP() << "no display";
  engine::Engine engine({.dataFolder = dataFolder, .seed = 5});
  bool asked = false;
  double gameTimeAtShow = -1;
  // Half a second after the video came up.
  const std::optional<engine::render::Texture> picture = Play(engine, Held(engine, [&engine] {
    auto* overlay = engine.FindObjectOfType<platform::ads::AdOverlay>();
    return overlay && overlay->FullScreenPanel() && overlay->FullScreenPanel()->ActiveInHierarchy();
  }), [&] {
    if (asked || !ServiceAds::Instance().IsRewardAvailable("coins_main")) return;
    asked = true;
    gameTimeAtShow = engine.GetTime().TimeSinceStart();
    ServiceAds::Instance().ShowVideoRewarded("coins_main", "picture_test", nullptr, nullptr);
  });
  if (!picture) GTEST_SKIP() << "no OpenGL 4.3 context";
  ASSERT_TRUE(asked);

  auto* overlay = engine.FindObjectOfType<platform::ads::AdOverlay>();
  ASSERT_NE(overlay, nullptr);
  ASSERT_NE(overlay->FullScreenPanel(), nullptr);
  ASSERT_TRUE(overlay->FullScreenPanel()->ActiveInHierarchy());
  EXPECT_EQ(engine.GetTime().TimeScale(), 0);
  EXPECT_LT(engine.GetTime().TimeSinceStart() - gameTimeAtShow, 0.5);
  ASSERT_NE(overlay->Countdown(), nullptr);
  EXPECT_FALSE(overlay->Countdown()->GetText().empty());

  // The panel's colour in every corner: the game is covered.
  const engine::Color panel = overlay->FullScreenPanel()->GetComponent<engine::ui::Image>()->DrawColor();
  for (auto [x, y] : {std::pair{2, 2}, {WIDTH - 3, 2}, {2, HEIGHT - 3}, {WIDTH - 3, HEIGHT - 3}})
    EXPECT_TRUE(Near(At(*picture, x, y), panel)) << x << ", " << y;
  // Its texts are drawn: light pixels in the middle band.
  int light = 0;
  for (int y = HEIGHT / 4; y < HEIGHT * 3 / 4; y += 2)
    for (int x = WIDTH / 4; x < WIDTH * 3 / 4; x += 2) {
      const engine::Color c = At(*picture, x, y);
      light += c.r > 0.8f && c.g > 0.8f && c.b > 0.8f;
    }
  EXPECT_GT(light, 20);
}

}  // namespace
}  // namespace corvath
