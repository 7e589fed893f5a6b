// The playing screen as the window shows it, in a phone's upright shape and in a desktop's wide
// one, read back from the screen: the coin count and the level bar drawn in the top bar, the five
// upgrade buttons drawn in their row at the bottom, and a tap on an affordable button lowering the
// coin count shown. Runs on a virtual display; skips itself where no OpenGL context can be made.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "app/game_content.h"
#include "app/platform_stand_ins.h"
#include "app/ui_tapper.h"
#include "engine/core/file_io.h"
#include "engine/core/tests/engine_fixture.h"
#include "engine/desktop/run_windowed.h"
#include "engine/desktop/screenshot.h"
#include "engine/desktop/sdl_window.h"
#include "engine/gl/gl_render_device.h"
#include "engine/render/graphics.h"
#include "engine/render/image_codec.h"
#include "engine/ui/rect_transform.h"
#include "framework/menus/menus_controller.h"
#include "game/model/user_data_controller.h"
#include "game/screens/params_menu.h"
#include "game/screens/params_menu_template.h"
#include "game/screens/top_menu.h"
#include "game/screens/top_menu_template.h"

namespace corvath {
namespace {

using namespace org::vandrel::corvath;
using org::vandrel::framework::template_::game::controllers::MenusController;
using org::vandrel::pellmoor::controllers::UserDataController;

struct Shape {
  const char* name;
  int width, height;
};

engine::Color At(const engine::render::Texture& picture, engine::Vector2 pixel) {
  // Screen pixels have a lower-left origin; the picture's rows go from the top.
  const int x = std::clamp(static_cast<int>(pixel.x), 0, picture.Width() - 1);
  const int y = std::clamp(picture.Height() - 1 - static_cast<int>(pixel.y), 0, picture.Height() - 1);
  const std::uint8_t* p = &picture.Pixels()[(static_cast<std::size_t>(y) * picture.Width() + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
}

float Distance(engine::Color a, engine::Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// How many sampled pixels of `rect` differ between the two pictures.
int Changed(const engine::render::Texture& a, const engine::render::Texture& b, engine::Rect rect) {
  int changed = 0;
  for (float y = rect.y; y < rect.YMax(); ++y)
    for (float x = rect.x; x < rect.XMax(); ++x) changed += Distance(At(a, {x, y}), At(b, {x, y})) > 0.3f;
  return changed;
}

// Light pixels (text) among those sampled in `rect`.
int Light(const engine::render::Texture& picture, engine::Rect rect) {
  int light = 0;
  for (float y = rect.y; y < rect.YMax(); ++y)
    for (float x = rect.x; x < rect.XMax(); ++x) {
      const engine::Color c = At(picture, {x, y});
      light += c.r > 0.7f && c.g > 0.7f && c.b > 0.7f;
    }
  return light;
}

std::optional<engine::render::Texture> Read(const std::filesystem::path& path) {
  engine::Result<std::string> file = engine::ReadFile(path);
  if (!file) return std::nullopt;
  engine::Result<engine::render::Texture> decoded = engine::render::DecodeImage(*file);
  if (!decoded) return std::nullopt;
  return std::move(*decoded);
}

class ScreensPictureTest : public ::testing::TestWithParam<Shape> {
 protected:
  ~ScreensPictureTest() override {
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
  }

  std::filesystem::path dataFolder = engine::testing::FreshTempFolder();
};

TEST_P(ScreensPictureTest, TheBarsAndButtonsAreDrawnWhereTheLayoutPutsThemAndABuyShows) {
  if (!engine::desktop::DisplayAvailable()) GTEST_SKIP() << "no display";
  const Shape shape = GetParam();
  {
    engine::Engine setup({.dataFolder = dataFolder});
    UserDataController::Instance().Init();
    UserDataController::Instance().ChangeCoins(5000, org::vandrel::pellmoor::controllers::IncCoinsType::NONE, {});
  }

  engine::Engine engine({.dataFolder = dataFolder, .seed = 11});
  engine::Result<std::shared_ptr<GameContent>> game = LoadGame(engine);
  ASSERT_TRUE(game.Ok()) << game.Error();
  InstallPlatform(engine, game.Value()->adNetwork, {.ads = false});

  const std::filesystem::path before = dataFolder / "before.png", after = dataFolder / "after.png";
  UiTapper tapper(engine);
  double coinsBefore = -1, coinsAfter = -1, tappedAt = -1, shownSince = -1;
  engine::Rect coinsRect, levelRect;
  std::vector<engine::Rect> buttons;
  std::string shotError;
  auto save = [&](const std::filesystem::path& path) {
    auto* device = dynamic_cast<engine::gl::GlRenderDevice*>(&engine::render::Graphics::Device());
    if (device && !engine::desktop::SaveScreenshot(*device, path, shotError)) ADD_FAILURE() << shotError;
  };
  // Once the screen has been up for a moment: the picture before, then a tap on the damage
  // button; a little over a second later (the count has run down) the picture after.
  const engine::Callback<void()> hook([&] {
    const double t = engine.GetTime().UnscaledTime();
    MenusController* menus = MenusController::Instance();
    TopMenu* top = menus ? menus->GetLinkMenu<TopMenu>() : nullptr;
    ParamsMenu* params = menus ? menus->GetLinkMenu<ParamsMenu>() : nullptr;
    if (!top || !params) return;
    if (shownSince < 0) shownSince = t;
    if (coinsBefore < 0 && t - shownSince >= 1.5) {
      tappedAt = t;
      save(before);
      coinsBefore = top->ShownCoins();
      coinsRect = top->Owner().Find(TOP_COINS_TEXT)->GetComponent<engine::ui::RectTransform>()->ScreenRect();
      levelRect = top->Owner().Find(TOP_LEVEL_FILL)->GetComponent<engine::ui::RectTransform>()->ScreenRect();
      for (const char* path : {PARAMS_ARMY_BUTTON, PARAMS_DAMAGE_BUTTON, PARAMS_SPEED_BUTTON, PARAMS_FARM_OFFLINE_BUTTON,
                               PARAMS_EARNING_BUTTON})
        buttons.push_back(params->Owner().Find(path)->GetComponent<engine::ui::RectTransform>()->ScreenRect());
      tapper.Tap(*params->Owner().Find(PARAMS_DAMAGE_BUTTON)->GetComponent<engine::ui::RectTransform>());
    }
    tapper.BeforeFrame();
    if (coinsBefore >= 0 && coinsAfter < 0 && t - tappedAt >= 1.2) {
      save(after);
      coinsAfter = top->ShownCoins();
      engine.RequestQuit();
    }
  });
  engine.OnBeginFrame().Subscribe(hook);
  const int result = engine::desktop::RunWindowed(
      engine, {.width = shape.width, .height = shape.height,
               .onStart = [&] { engine.Scenes().LoadSceneAsync(engine.Scenes().ScenePathByBuildIndex(0)); }});
  engine.OnBeginFrame().Unsubscribe(hook);
  if (result != 0 && coinsBefore < 0) GTEST_SKIP() << "no OpenGL 4.3 context";
  ASSERT_EQ(result, 0);
  const std::optional<engine::render::Texture> first = Read(before), second = Read(after);
  ASSERT_TRUE(first && second);

  const float w = static_cast<float>(shape.width), h = static_cast<float>(shape.height);
  // The top bar: the coin count and the level bar in the top fifth, with text drawn in the count.
  EXPECT_GT(coinsRect.y, h * 0.8f);
  EXPECT_GT(levelRect.y, h * 0.8f);
  EXPECT_GT(Light(*first, coinsRect), 3) << "the coin count is drawn";
  // The five buttons in a row along the bottom, inside the screen, each in its affordable green.
  ASSERT_EQ(buttons.size(), 5u);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const engine::Rect& b = buttons[i];
    EXPECT_GE(b.x, 0);
    EXPECT_LE(b.XMax(), w);
    EXPECT_LT(b.YMax(), h * 0.4f) << "button " << i;
    if (i > 0) {
      EXPECT_GT(b.x, buttons[i - 1].XMax() - 1) << "button " << i;
    }
    // Clear of the centred texts: near the left edge, half way up.
    EXPECT_LT(Distance(At(*first, {b.x + b.width * 0.12f, b.y + b.height * 0.45f}), PARAM_ACTIVE_COLOR), 0.35f)
        << "button " << i;
  }
  // The tap bought a level: the count shown went down, and its pixels changed.
  EXPECT_LT(coinsAfter, coinsBefore - 100);
  EXPECT_GT(Changed(*first, *second, coinsRect), 3);
}

INSTANTIATE_TEST_SUITE_P(BothShapes, ScreensPictureTest,
                         ::testing::Values(Shape{"Upright", 360, 640}, Shape{"Wide", 640, 360}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvath
