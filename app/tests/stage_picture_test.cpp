// A stage as the window shows it, read back from the screen: the voxel object where the camera
// looks, ground and water in the colours of the stage's location, and the stage label drawn. Runs on a
// virtual display; skips itself where no OpenGL context can be made.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_content.h"
#include "engine/core/tests/engine_fixture.h"
#include "engine/desktop/run_windowed.h"
#include "engine/core/file_io.h"
#include "engine/desktop/sdl_window.h"
#include "engine/render/image_codec.h"
#include "game/model/game_config_data.h"
#include "game/model/user_data_controller.h"
#include "game/stage/controller/mining_element_templates.h"
#include "game/stage/controller/stage.h"

namespace corvath {
namespace {

using org::vandrel::pellmoor::controllers::UserDataController;

// The pixel at fractions of the width and height, (0, 0) at the top left.
engine::Color At(const engine::render::Texture& picture, float fx, float fy) {
  const int x = static_cast<int>(fx * static_cast<float>(picture.Width() - 1));
  const int y = static_cast<int>(fy * static_cast<float>(picture.Height() - 1));
  const std::uint8_t* p = &picture.Pixels()[(static_cast<std::size_t>(y) * picture.Width() + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
}

// Shares of red, green and blue: the hue and saturation of a colour, whatever the light on it.
std::array<float, 3> Chroma(engine::Color c) {
  const float sum = std::max(c.r + c.g + c.b, 1e-6f);
  return {c.r / sum, c.g / sum, c.b / sum};
}

struct Candidate {
  const char* name;
  engine::Color color;
};

// The candidate whose chroma is nearest to the pixel's.
std::string Nearest(engine::Color pixel, const std::vector<Candidate>& candidates) {
  const std::array<float, 3> p = Chroma(pixel);
  std::string best;
  float bestDistance = 1e9f;
  for (const Candidate& candidate : candidates) {
    const std::array<float, 3> c = Chroma(candidate.color);
    const float distance = std::hypot(p[0] - c[0], p[1] - c[1], p[2] - c[2]);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = candidate.name;
    }
  }
  return best;
}

// True once the stage has played for `seconds` of unscaled time, with its screen shown.
std::function<bool()> ReadyFor(engine::Engine& engine, double seconds) {
  return [&engine, seconds, since = -1.0]() mutable {
    if (!Stage::Instance()) return false;
    if (since < 0) since = engine.GetTime().UnscaledTime();
    return engine.GetTime().UnscaledTime() - since >= seconds;
  };
}

class StagePictureTest : public ::testing::Test {
 protected:
  ~StagePictureTest() override {
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
  }

  std::filesystem::path dataFolder = engine::testing::FreshTempFolder();
};

TEST_F(StagePictureTest, ShowsTheObjectWhereTheCameraLooksOnGroundAndWaterOfTheLocation) {
  if (!engine::desktop::DisplayAvailable()) GTEST_SKIP() << "no display";
  // Stage 2 plays the second element in the second location, so colours left over from the start
  // of the run (the first location) would show.
  {
    engine::Engine setup({.dataFolder = dataFolder});
    UserDataController::Instance().Init();
    UserDataController::Instance().SetStage(2);
  }

  engine::Engine engine({.dataFolder = dataFolder, .seed = 3});
  engine::Result<std::shared_ptr<GameContent>> game = LoadGame(engine);
  ASSERT_TRUE(game.Ok()) << game.Error();
  const std::filesystem::path shot = dataFolder / "stage.png";
  const int result = engine::desktop::RunWindowed(
      engine, {.width = 640, .height = 360,
               .onStart = [&] { engine.Scenes().LoadSceneAsync(engine.Scenes().ScenePathByBuildIndex(0)); },
               .screenshotPath = shot.string(),
               .screenshotWhen = ReadyFor(engine, 1.5)});
  if (result != 0 && !std::filesystem::exists(shot)) GTEST_SKIP() << "no OpenGL 4.3 context";
  ASSERT_EQ(result, 0);

  engine::Result<std::string> file = engine::ReadFile(shot);
  ASSERT_TRUE(file.Ok()) << file.Error();
  engine::Result<engine::render::Texture> decoded = engine::render::DecodeImage(*file);
  ASSERT_TRUE(decoded.Ok()) << decoded.Error();
  const engine::render::Texture& picture = *decoded;

  const std::vector<LocationConfig>& locations = game.Value()->gameConfig->Locations;
  ASSERT_GE(locations.size(), 2u);
  engine::Result<MiningElementConfig> element = engine.GetAssets().Load<MiningElementConfig>(
      "MiningElements/" + game.Value()->gameConfig->MiningElements.at(1) + ".json");
  ASSERT_TRUE(element.Ok()) << element.Error();
  const engine::Color added = LocationConfig::AddedColor;
  const std::vector<Candidate> candidates = {
      {"voxels", element->VoxelColor},
      {"sky", {0.52f, 0.74f, 0.92f, 1}},
      {"ground", locations[1].GroundColor + added},
      {"water", locations[1].WaterColor + added},
      {"first location's ground", locations[0].GroundColor + added},
      {"first location's water", locations[0].WaterColor + added},
  };
  EXPECT_EQ(Nearest(At(picture, 0.5f, 0.5f), candidates), "voxels");
  EXPECT_EQ(Nearest(At(picture, 0.4f, 0.62f), candidates), "ground");
  EXPECT_EQ(Nearest(At(picture, 0.08f, 0.5f), candidates), "water");
  EXPECT_EQ(Nearest(At(picture, 0.08f, 0.5f), candidates), Nearest(At(picture, 0.92f, 0.4f), candidates));
  EXPECT_EQ(Nearest(At(picture, 0.3f, 0.1f), candidates), "sky");  // between the top bar's pills

  // The stage label, white, in the top bar's stage strip.
  int white = 0;
  for (float fy = 0.1f; fy < 0.135f; fy += 0.002f)
    for (float fx = 0.44f; fx < 0.6f; fx += 0.002f) {
      const engine::Color c = At(picture, fx, fy);
      white += c.r > 0.55f && c.g > 0.55f && c.b > 0.55f;  // small text: its strokes blend with the strip
    }
  EXPECT_GT(white, 8);
}

}  // namespace
}  // namespace corvath
