// The debug build's console as the window shows it: only its handle at the left edge at first, a
// drag from the handle to the right opens it, and a line logged while it was closed is drawn in
// its list; the screenshot key writes the shown frame into the data folder. The release build
// makes none of it and logs nothing. The pictures need a virtual display; without an OpenGL
// context those checks skip themselves.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/game_content.h"
#include "app/platform_stand_ins.h"
#include "engine/core/file_io.h"
#include "engine/core/tests/engine_fixture.h"
#include "engine/desktop/run_windowed.h"
#include "engine/desktop/screenshot.h"
#include "engine/desktop/sdl_window.h"
#include "engine/gl/gl_render_device.h"
#include "engine/render/graphics.h"
#include "engine/render/image_codec.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/log.h"
#include "framework/debug/debug_console_template.h"
#include "framework/debug/debug_right_button.h"
#include "framework/debug/debug_view.h"
#include "framework/menus/menus_controller.h"

namespace corvath {
namespace {

using org::vandrel::framework::Log;
using org::vandrel::framework::test::DebugView;
namespace debug = org::vandrel::framework::debug;

engine::Color At(const engine::render::Texture& picture, engine::Vector2 pixel) {
  // Screen pixels have a lower-left origin; the picture's rows go from the top.
  const int x = std::clamp(static_cast<int>(pixel.x), 0, picture.Width() - 1);
  const int y = std::clamp(picture.Height() - 1 - static_cast<int>(pixel.y), 0, picture.Height() - 1);
  const std::uint8_t* p = &picture.Pixels()[(static_cast<std::size_t>(y) * picture.Width() + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
}

// Pixels of `rect` that pass `test`.
template <class Test>
int Count(const engine::render::Texture& picture, engine::Rect rect, Test test) {
  int count = 0;
  for (float y = rect.y; y < rect.YMax(); ++y)
    for (float x = rect.x; x < rect.XMax(); ++x) count += test(At(picture, {x, y}));
  return count;
}

bool Red(engine::Color c) { return c.r > 0.7f && c.g < 0.3f && c.b < 0.3f; }
bool Dark(engine::Color c) { return c.r < 0.15f && c.g < 0.15f && c.b < 0.2f; }

std::optional<engine::render::Texture> Read(const std::filesystem::path& path) {
  engine::Result<std::string> file = engine::ReadFile(path);
  if (!file) return std::nullopt;
  engine::Result<engine::render::Texture> decoded = engine::render::DecodeImage(*file);
  if (!decoded) return std::nullopt;
  return std::move(*decoded);
}

engine::Rect ScreenRectOf(const DebugView& view, const char* path) {
  return view.Owner().Parent()->Find(path)->GetComponent<engine::ui::RectTransform>()->ScreenRect();
}

class ConsolePictureTest : public ::testing::Test {
 protected:
  ~ConsolePictureTest() override {
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
  }

  std::filesystem::path dataFolder = engine::testing::FreshTempFolder();
};

TEST_F(ConsolePictureTest, TheHandleDraggedOpenShowsALoggedLineAndMinusSavesTheScreen) {
  if (!engine::desktop::DisplayAvailable()) GTEST_SKIP() << "no display";
  constexpr int WIDTH = 960, HEIGHT = 540;
  engine::Engine engine({.dataFolder = dataFolder, .app = {.bundleIdentifier = DEBUG_BUNDLE}, .seed = 5});
  engine::Result<std::shared_ptr<GameContent>> game = LoadGame(engine);
  ASSERT_TRUE(game.Ok()) << game.Error();
  InstallPlatform(engine, game.Value()->adNetwork, {.ads = false});

  const std::filesystem::path closedPicture = dataFolder / "closed.png", openPicture = dataFolder / "open.png";
  std::string shotError;
  auto save = [&](const std::filesystem::path& path) {
    auto* device = dynamic_cast<engine::gl::GlRenderDevice*>(&engine::render::Graphics::Device());
    if (device && !engine::desktop::SaveScreenshot(*device, path, shotError)) ADD_FAILURE() << shotError;
  };
  // A finger's path from the handle to the right, one step a frame.
  constexpr int STEPS = 12;
  int step = -1;
  double shownSince = -1, releasedAt = -1, keyAt = -1;
  bool opened = false;
  engine::Rect handle, newestLine, logArea;
  const engine::Callback<void()> hook([&] {
    const double t = engine.GetTime().UnscaledTime();
    DebugView* view = engine.FindObjectOfType<DebugView>();
    auto* menus = org::vandrel::framework::template_::game::controllers::MenusController::Instance();
    if (!view || !menus) return;
    if (shownSince < 0) shownSince = t;
    engine::Input& input = engine.GetInput();
    if (step < 0 && t - shownSince >= 1.5) {
      Log::E("ConsolePicture", "a line to read on the console");
      save(closedPicture);
      handle = ScreenRectOf(*view, debug::DEBUG_HANDLE);
      step = 0;
      input.PushPointer({.phase = engine::PointerPhase::DOWN, .position = handle.Center()});
      return;
    }
    if (step >= 0 && step < STEPS) {
      ++step;
      const float x = handle.Center().x + (WIDTH * 0.7f) * static_cast<float>(step) / STEPS;
      input.PushPointer({.phase = step == STEPS ? engine::PointerPhase::UP : engine::PointerPhase::MOVE,
                         .position = {x, handle.Center().y}});
      if (step == STEPS) releasedAt = t;
      return;
    }
    if (releasedAt >= 0 && keyAt < 0 && t - releasedAt >= 0.8) {
      save(openPicture);
      opened = view->IsOpen();
      const engine::Rect scroll = ScreenRectOf(*view, "Panel/MainView/Logs/Scroll");
      logArea = scroll;
      // Its bottom rows, right of where the handle's badge lies when closed.
      newestLine = {scroll.x + scroll.width * 0.3f, scroll.y, scroll.width * 0.7f, 50};
      input.SetKey(engine::Key::MINUS, true);
      keyAt = t;
      return;
    }
    if (keyAt >= 0) input.SetKey(engine::Key::MINUS, false);
    if (keyAt >= 0 && t - keyAt >= 0.6) engine.RequestQuit();
  });
  engine.OnBeginFrame().Subscribe(hook);
  const int result = engine::desktop::RunWindowed(
      engine, {.width = WIDTH, .height = HEIGHT,
               .onStart = [&] { engine.Scenes().LoadSceneAsync(engine.Scenes().ScenePathByBuildIndex(0)); }});
  engine.OnBeginFrame().Unsubscribe(hook);
  if (result != 0 && step < 0) GTEST_SKIP() << "no OpenGL context";
  ASSERT_EQ(result, 0);
  const std::optional<engine::render::Texture> closed = Read(closedPicture), open = Read(openPicture);
  ASSERT_TRUE(closed && open);

  // Closed: the handle's tab at the left edge, in its blue, and nothing of the panel beside it.
  EXPECT_LT(handle.x, 5);
  EXPECT_GT(handle.width, 10);
  const engine::Color tab = At(*closed, {handle.Center().x, handle.y + handle.height * 0.15f});
  EXPECT_LT(std::abs(tab.r - 0.22f) + std::abs(tab.g - 0.27f) + std::abs(tab.b - 0.45f), 0.25f);
  EXPECT_LT(Count(*closed, logArea, Dark), logArea.width * logArea.height / 4) << "the closed panel draws no backdrop";

  // Open: the dark panel over the log area, and the red error line at the bottom of the list.
  EXPECT_TRUE(opened);
  EXPECT_GT(Count(*open, logArea, Dark), logArea.width * logArea.height / 2);
  EXPECT_GT(Count(*open, newestLine, Red), 20) << "the logged line is drawn";
  EXPECT_LT(Count(*closed, newestLine, Red), 5);

  // The screenshot key wrote the frame, of the window's size, into the data folder.
  const std::optional<engine::render::Texture> shot =
      Read(dataFolder / "Screenshots" / (std::to_string(WIDTH) + "_" + std::to_string(HEIGHT)) / "101.png");
  ASSERT_TRUE(shot.has_value());
  EXPECT_EQ(shot->Width(), WIDTH);
  EXPECT_EQ(shot->Height(), HEIGHT);
}

// No display needed: the stepped game with each record.
TEST_F(ConsolePictureTest, OnlyTheDebugRecordMakesTheConsoleAndLogs) {
  for (const bool debugBuild : {false, true}) {
    SCOPED_TRACE(debugBuild ? "debug" : "release");
    engine::Engine engine({.dataFolder = dataFolder, .app = {.bundleIdentifier = debugBuild ? DEBUG_BUNDLE : RELEASE_BUNDLE},
                           .seed = 5});
    engine::Result<std::shared_ptr<GameContent>> game = LoadGame(engine);
    ASSERT_TRUE(game.Ok()) << game.Error();
    InstallPlatform(engine, game.Value()->adNetwork, {.ads = false});
    std::vector<std::string> lines;
    engine.Log().OnMessage().Subscribe(
        [&lines](const std::string& condition, const std::string&, engine::LogType) { lines.push_back(condition); });
    engine.Scenes().LoadSceneAsync(engine.Scenes().ScenePathByBuildIndex(0));
    engine.RunFrames(300, 1.0f / 30);
    EXPECT_EQ(engine.FindObjectOfType<DebugView>(true) != nullptr, debugBuild);
    EXPECT_EQ(engine.FindObjectOfType<org::vandrel::framework::test::DebugRightButton>(true) != nullptr, debugBuild);
    EXPECT_EQ(Log::Logs().empty(), !debugBuild);
    EXPECT_EQ(lines.empty(), !debugBuild) << "the release build's logger writes nothing";
  }
}

}  // namespace
}  // namespace corvath
