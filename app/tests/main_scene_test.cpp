// The game scene as the screen frames it: every element and a full ring of soldiers in view on a
// wide and on a tall screen, the labels over the world readable on every location's colours, the
// unlock preview's still soldier, and the debug build's grey-out and stage picker.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_content.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/tests/engine_fixture.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/headless_render_device.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/scene/widgets/object_3d_preview.h"
#include "game/army/players_spawner.h"
#include "game/army/unit.h"
#include "game/model/game_config.h"
#include "game/model/game_config_data.h"
#include "game/model/params_controller.h"
#include "game/model/user_data_controller.h"
#include "game/screens/debug_menu.h"
#include "game/screens/top_menu.h"
#include "game/screens/top_menu_template.h"
#include "game/stage/controller/stage.h"
#include "game/stage/voxel_cube.h"

namespace corvath {
namespace {

using org::vandrel::corvath::ParamsController;
using org::vandrel::pellmoor::controllers::UserDataController;

// The smallest and largest of a set of points on screen, 0..1 from the lower-left corner.
struct ScreenBounds {
  // Minimums start very high and maximums very low, so the first point added replaces them all.
  // With no points added, Inside returns true.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f, minDepth = 1e9f;

  // Only the smallest depth is kept, because the point nearest the camera decides whether the
  // whole set is in front of it.
  void Add(engine::Vector3 viewport) {
    minX = std::min(minX, viewport.x);
    maxX = std::max(maxX, viewport.x);
    minY = std::min(minY, viewport.y);
    maxY = std::max(maxY, viewport.y);
    minDepth = std::min(minDepth, viewport.z);
  }
  // Inside the screen by `margin` on every side, and in front of the camera.
  bool Inside(float margin, float nearClip) const {
    // A margin of 0.02 accepts positions from 0.02 to 0.98. The depth is tested as well because a
    // point behind the camera can still project to a position within the screen.
    return minX >= margin && maxX <= 1 - margin && minY >= margin && maxY <= 1 - margin && minDepth > nearClip;
  }
  std::string Describe() const {
    return "x " + std::to_string(minX) + ".." + std::to_string(maxX) + ", y " + std::to_string(minY) + ".." +
           std::to_string(maxY);
  }
};

// WCAG's relative luminance and contrast ratio (1 to 21) of two opaque colours.
float Luminance(engine::Color c) {
  // Undoes the sRGB curve for one channel in 0..1, with a straight line for the darkest values.
  // Alpha is ignored, so a see-through colour has to go through Blend first.
  auto linear = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}
float Contrast(engine::Color a, engine::Color b) {
  const float la = Luminance(a), lb = Luminance(b);
  // The lighter colour goes on top, so the order of the arguments doesn't matter. White on black
  // gives 1.05 / 0.05 = 21, and two equal colours give 1.
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
// `over` with its alpha on top of the opaque `under`.
engine::Color Blend(engine::Color over, engine::Color under) {
  // Alpha serves only as the mixing weight, and the result stays opaque: white at alpha 0.5 over
  // black gives a mid grey.
  return engine::Color::Lerp(under, {over.r, over.g, over.b, 1}, over.a);
}

// Holds one engine at a time. PlayStage may be called repeatedly in a test and replaces the
// engine, so pointers into the scene from an earlier call must not be used after it.
class MainSceneTest : public ::testing::Test {
 protected:
  ~MainSceneTest() override {
    // The engine goes before the folder it was given as its data folder is removed.
    engine.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
  }

  // Starts the program's scenes on a fresh engine at stage `stage` on a `width` × `height` screen, as
  // the application of `bundle`, and plays until that stage has placed its ring, then raises the
  // army to a full ring.
  void PlayStage(int stage, int width, int height, const char* bundle = RELEASE_BUNDLE) {
    // The previous engine is destroyed before the next is made, because lookups such as
    // Stage::Instance() don't say which engine they mean.
    engine.reset();
    {
      // A short-lived engine stores the wanted stage in the data folder. It ends with this block,
      // before the engine under test starts on the same folder and picks the stage up.
      engine::Engine setup({.dataFolder = dataFolder});
      UserDataController::Instance().Init();
      UserDataController::Instance().SetStage(stage);
    }
    engine = std::make_unique<engine::Engine>(
        engine::EngineSettings{.dataFolder = dataFolder, .app = {.bundleIdentifier = bundle}, .seed = 5});
    engine::Result<std::shared_ptr<GameContent>> game = LoadGame(*engine);
    ASSERT_TRUE(game.Ok()) << game.Error();
    content = *game;
    engine->App().screenWidth = width;
    engine->App().screenHeight = height;
    engine->Scenes().LoadSceneAsync(engine->Scenes().ScenePathByBuildIndex(0));
    // Waits for a stage and a ring with a radius above zero, for at most 600 frames, which is ten
    // seconds of game time. Running out of frames also ends the loop, hence the assertion after
    // it.
    for (int frame = 0; frame < 600 && !(Stage::Instance() && Ring() && Ring()->Radius() > 0); ++frame)
      engine->Step(1.0f / 60);
    ASSERT_NE(Stage::Instance(), nullptr) << "the stage never started";
    org::vandrel::corvath::ParamData* army = ParamsController::Instance().GetParam(ParamsController::PARAM_ARMY);
    ASSERT_NE(army, nullptr);
    while (army->Level() < PlayersSpawner::MAX_UNITS_COUNT) army->IncLevel();
    // One more frame lets the scene act on the raised army level before a test looks at the
    // soldiers.
    engine->Step(1.0f / 60);
  }
  // Looked up afresh on each call, since the engine changes with PlayStage; null while no scene
  // has placed a ring.
  PlayersSpawner* Ring() const { return engine->FindObjectOfType<PlayersSpawner>(); }

  std::filesystem::path dataFolder = engine::testing::FreshTempFolder();
  std::unique_ptr<engine::Engine> engine;
  std::shared_ptr<GameContent> content;
};

TEST_F(MainSceneTest, EveryElementAndAFullRingStayInViewOnWideAndTallScreens) {
  struct Screen {
    int width, height;
  };
  // Four screens with five stages each start the game twenty times, from wide through square to
  // very tall.
  for (const Screen screen : {Screen{1280, 720}, Screen{720, 1280}, Screen{1080, 2400}, Screen{1000, 1000}}) {
    // Stage n plays the n-th element of the list, the small tower and the broad block among them.
    for (int stage = 1; stage <= 5; ++stage) {
      PlayStage(stage, screen.width, screen.height);
      // A failed ASSERT inside PlayStage returns only from PlayStage, so the test has to stop here
      // itself before it uses a scene that isn't there.
      if (HasFatalFailure()) return;
      const std::string where = std::to_string(screen.width) + "x" + std::to_string(screen.height) + " stage " +
                                std::to_string(stage);
      engine::render::Camera* camera = engine::render::Camera::Main();
      ASSERT_NE(camera, nullptr);
      const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);

      // Every corner of every part of every soldier's model.
      ScreenBounds soldiers;
      PlayersSpawner* ring = Ring();
      for (int slot = 0; slot < PlayersSpawner::MAX_UNITS_COUNT; ++slot) {
        engine::GameObject* soldier = ring->Player(slot);
        ASSERT_NE(soldier, nullptr) << where << ": slot " << slot << " is empty";
        // The mesh holds positions local to its part, so each one is taken to the world by that
        // part's transform before it is projected.
        for (engine::render::MeshRenderer* part : soldier->GetComponentsInChildren<engine::render::MeshRenderer>())
          for (engine::Vector3 p : part->GetMesh()->Positions())
            soldiers.Add(camera->WorldToViewportPoint(part->GetTransform().TransformPoint(p), aspect));
      }
      EXPECT_TRUE(soldiers.Inside(0.02f, camera->NearClip())) << where << ": the ring spans " << soldiers.Describe();

      // The outer corners of the element's corner voxels.
      const VoxelCube* cube = engine->FindObjectOfType<VoxelCube>();
      ASSERT_NE(cube, nullptr);
      const std::shared_ptr<const VoxelGrid> grid = cube->Grid();
      const Vector3Int size = cube->Size();
      // A size of zero would turn size - 1 below into an index of -1.
      ASSERT_TRUE(grid && size.x > 0 && size.y > 0 && size.z > 0) << where;
      ScreenBounds element;
      for (int corner = 0; corner < 8; ++corner) {
        // The three low bits of the counter choose the near or far end of each axis. Corner 5,
        // binary 101, gives i = size.x - 1, j = 0 and k = size.z - 1.
        const int i = corner & 1 ? size.x - 1 : 0, j = corner & 2 ? size.y - 1 : 0, k = corner & 4 ? size.z - 1 : 0;
        const engine::Vector3 centre = grid->Position(grid->Id(i, j, k));
        for (int side = 0; side < 8; ++side) {
          // Position gives a voxel's centre, so the cube reaches half a voxel further along each
          // axis. The bits of the side choose the signs: side 3 is +x, +y, -z. Eight corners of
          // eight voxels make 64 points.
          const float half = grid->Scale() / 2;
          element.Add(camera->WorldToViewportPoint(
              centre + engine::Vector3{side & 1 ? half : -half, side & 2 ? half : -half, side & 4 ? half : -half},
              aspect));
        }
      }
      EXPECT_TRUE(element.Inside(0.02f, camera->NearClip())) << where << ": the element spans " << element.Describe();
    }
  }
}

TEST_F(MainSceneTest, TheLabelsOverTheWorldStandOutFromEveryLocationsGroundAndWater) {
  PlayStage(1, 1280, 720);
  if (HasFatalFailure()) return;
  std::vector<const engine::ui::Text*> labels;
  for (const engine::ui::Text* text : engine->FindObjectsOfType<engine::ui::Text>())
    if (text->Owner().Name() == "ExtraSoldierLevel" || text->Owner().Name() == "ExtraSoldierCaption") labels.push_back(text);
  // Makes a renamed or missing label fail here; otherwise the loop over the labels could pass
  // without checking it.
  ASSERT_EQ(labels.size(), 2u);

  std::vector<std::pair<std::string, engine::Color>> backgrounds;
  const std::vector<LocationConfig>& locations = content->gameConfig->Locations;
  for (std::size_t i = 0; i < locations.size(); ++i) {
    // AddedColor is added because the ground is drawn with the sum of the two, not with the
    // configured colour alone.
    backgrounds.push_back({"ground " + std::to_string(i), locations[i].GroundColor + LocationConfig::AddedColor});
    backgrounds.push_back({"water " + std::to_string(i), locations[i].WaterColor + LocationConfig::AddedColor});
  }
  // What a label needs to read as text (WCAG's ratio for normal text): its fill or its rim apart
  // from what is behind it, and the fill apart from the rim.
  constexpr float READABLE = 4.5f;
  for (const engine::ui::Text* label : labels) {
    const std::string name = label->Owner().Name();
    // Without a width the rim would not show, and its colour could not count towards readability.
    ASSERT_GT(label->OutlineWidth(), 0) << name;
    for (const auto& [where, background] : backgrounds) {
      // The contrast formula needs opaque colours, so the fill and the rim are first laid over the
      // background they would be seen on.
      const engine::Color fill = Blend(label->GetColor(), background);
      const engine::Color rim = Blend(label->OutlineColor(), background);
      // One of the two standing out is enough. On a background of luminance 0.5, a white fill
      // reaches only 1.05 / 0.55 = 1.9, but a black rim reaches 0.55 / 0.05 = 11, and the fill
      // against that rim is 21, so the label passes.
      EXPECT_GE(std::max(Contrast(fill, background), Contrast(rim, background)), READABLE) << name << " on " << where;
      EXPECT_GE(Contrast(fill, rim), READABLE) << name << " on " << where;
    }
  }
}

TEST_F(MainSceneTest, TheStageLabelsGlyphsLieInsideTheTopBarOnWideAndTallScreens) {
  for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
    PlayStage(3, width, height);
    if (HasFatalFailure()) return;
    const std::string where = std::to_string(width) + "x" + std::to_string(height);
    // Recording is switched on before the step, so that this frame's draw list is there to read.
    engine::render::Graphics::Headless()->SetRecordFrames(true);
    engine->Step(1.0f / 60);
    const engine::ui::UiDrawList& ui = engine::render::Graphics::Headless()->LastFrame().ui;
    if (!ui.font) GTEST_SKIP() << "no font on this machine";

    const engine::GameObject* bar = nullptr;
    const engine::ui::Text* label = nullptr;
    for (const engine::ui::Text* text : engine->FindObjectsOfType<engine::ui::Text>()) {
      // Many objects could be named Label, so the match also asks for a parent called Stage and a
      // grandparent called Bar, and checks that both exist before reading their names.
      const engine::GameObject* stage = text->Owner().Parent();
      if (text->Owner().Name() == "Label" && stage && stage->Name() == "Stage" && stage->Parent() &&
          stage->Parent()->Name() == "Bar") {
        label = text;
        bar = stage->Parent();
      }
    }
    ASSERT_NE(label, nullptr) << where;
    ASSERT_EQ(label->GetText(), "STAGE 3") << where;
    const engine::Rect barRect = bar->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    // Glyph runs carry their text but no link to the label, so the run is found by the string.
    const auto run = std::find_if(ui.glyphRuns.begin(), ui.glyphRuns.end(),
                                  [&](const engine::ui::UiGlyphRun& r) { return r.text == label->GetText(); });
    ASSERT_NE(run, ui.glyphRuns.end()) << where << ": the stage label is not drawn";
    // "STAGE 3" has six visible characters; the space may or may not take up a quad.
    ASSERT_GE(run->count, 6u) << where;
    // A run is a stretch of the shared quad list, count entries long from first. All four corners
    // of each quad must lie in the bar.
    for (std::size_t i = run->first; i < run->first + run->count; ++i)
      for (const engine::Vector2 corner : ui.quads[i].corners)
        EXPECT_TRUE(barRect.Contains(corner)) << where << ": glyph " << i - run->first << " at " << corner.x << ", "
                                              << corner.y;
  }
}

TEST_F(MainSceneTest, TheUnlockPreviewTurnsAStillSoldierOnlyItsOwnCameraSeesUntilTheLevelUnlocksIt) {
  PlayStage(1, 720, 1280);
  if (HasFatalFailure()) return;
  auto* preview = engine->FindObjectOfType<org::vandrel::framework::scene::Object3DPreview>();
  ASSERT_NE(preview, nullptr);
  engine::GameObject* soldier = preview->Shown();
  ASSERT_NE(soldier, nullptr);
  EXPECT_EQ(soldier->TemplateName(), content->army.SoldierTemplates.front());
  EXPECT_FALSE(soldier->GetComponent<Unit>()->Enabled()) << "a still copy never shoots";
  const engine::Vector3 at = soldier->GetTransform().Position();
  // The z of a viewport point is its depth along the view, so a negative value means behind the
  // camera.
  EXPECT_LT(engine::render::Camera::Main()->WorldToViewportPoint(at, 720.0f / 1280).z, 0) << "behind the main camera";

  engine::render::Camera* own = nullptr;
  // The preview's camera is recognised as the one that isn't the main camera.
  for (engine::render::Camera* camera : engine->FindObjectsOfType<engine::render::Camera>())
    if (!camera->IsMain()) own = camera;
  ASSERT_NE(own, nullptr);
  // Aims one unit above the soldier's position, so that the point tested is up on the figure. The
  // wide tolerances only ask for it to be roughly in the middle of the picture.
  const engine::Vector3 seen = own->WorldToViewportPoint(at + engine::Vector3{0, 1, 0}, 1);
  EXPECT_GT(seen.z, own->NearClip());
  EXPECT_NEAR(seen.x, 0.5f, 0.2f);
  EXPECT_NEAR(seen.y, 0.5f, 0.3f);
  const engine::Rect window = preview->Owner().GetComponent<engine::ui::RectTransform>()->ScreenRect();
  const engine::Rect viewport = own->Viewport();
  // The camera's viewport is in fractions of the screen and the window's rectangle in pixels, so
  // the fractions are multiplied by 720 and 1280. The left and top edges must agree to within a
  // pixel.
  EXPECT_NEAR(viewport.x * 720, window.x, 1);
  EXPECT_NEAR(viewport.YMax() * 1280, window.YMax(), 1);

  // Once the level unlocks the soldier the window goes with the labels, and its camera stops.
  UserDataController::Instance().IncLevel();
  // The second level gained is the one expected to unlock the soldier; the step after it lets the
  // scene react.
  UserDataController::Instance().IncLevel();
  engine->Step(1.0f / 60);
  EXPECT_FALSE(preview->Owner().ActiveInHierarchy());
  EXPECT_FALSE(own->Enabled());
}

TEST_F(MainSceneTest, OnlyADebugBuildGreysTheInterfaceWithTheCKey) {
  for (const char* bundle : {RELEASE_BUNDLE, DEBUG_BUNDLE}) {
    SCOPED_TRACE(bundle);
    PlayStage(1, 720, 1280, bundle);
    if (HasFatalFailure()) return;
    auto* top = engine->FindObjectOfType<org::vandrel::corvath::TopMenu>();
    ASSERT_NE(top, nullptr);
    // The level bar's green fill.
    auto* fill = top->Owner().Find(org::vandrel::corvath::TOP_LEVEL_FILL)->GetComponent<engine::ui::Image>();
    ASSERT_NE(fill, nullptr);
    // Taken before the key goes down, as the reference for whether the colour changes.
    const engine::Color before = fill->GetColor();
    engine->GetInput().SetKey(engine::Key::C, true);
    engine->Step(1.0f / 60);
    // Released after a single frame, so the key counts as pressed once.
    engine->GetInput().SetKey(engine::Key::C, false);
    const bool debug = std::string(bundle) == DEBUG_BUNDLE;
    // Comparing two booleans checks both directions: the colour must change in the debug build and
    // must stay the same in the release build.
    EXPECT_EQ(fill->GetColor() != before, debug);
    if (debug) {
      // The fill starts out green, so equal red and green channels show that the hue is gone.
      EXPECT_EQ(fill->GetColor().r, fill->GetColor().g) << "grey";
    }
  }
}

TEST_F(MainSceneTest, StagePickedInTheDebugMenuIsTheStageTheReloadedSceneBuilds) {
  PlayStage(1, 720, 1280, DEBUG_BUNDLE);
  if (HasFatalFailure()) return;
  auto* menu = engine->FindObjectOfType<org::vandrel::pellmoor::menus::DebugMenu>();
  ASSERT_NE(menu, nullptr);
  // The scene change that brought the stage in ends first: one change runs at a time.
  for (int frame = 0; frame < 120; ++frame) engine->Step(1.0f / 60);
  bool reloaded = false;
  // The callback is kept in a named variable because the same object is needed again to
  // unsubscribe. It is subscribed before the stage is picked, so the load can't be missed.
  const engine::Callback<void(engine::Scene&)> watch([&reloaded](engine::Scene& scene) { reloaded |= scene.Name() == "Main"; });
  engine->Scenes().OnSceneLoaded().Subscribe(watch);
  menu->SelectLevelView()->SelectStage(37);
  EXPECT_EQ(UserDataController::Instance().Stage(), 37);
  // The old scene's stage and ring could satisfy the other conditions straight away, so the loop
  // also waits for the scene named Main to have loaded again.
  for (int frame = 0; frame < 600 && !(reloaded && Stage::Instance() && Ring() && Ring()->Radius() > 0); ++frame)
    engine->Step(1.0f / 60);
  engine->Scenes().OnSceneLoaded().Unsubscribe(watch);
  ASSERT_TRUE(reloaded);
  const std::vector<std::string>& names = GameConfig::MiningElements();
  // An empty list would make the remainder below a division by zero.
  ASSERT_FALSE(names.empty());
  ASSERT_NE(Stage::Instance()->GetMiningElement(), nullptr);
  // Stage 1 takes the element at index 0 and the list repeats, so stage 37 takes index 36 modulo
  // its length. With five names that is index 1, the second element.
  EXPECT_EQ(Stage::Instance()->GetMiningElement()->Owner().TemplateName(),
            Stage::MINING_ELEMENTS_PATH + names[36 % names.size()]);
  // Looked up only now, so that the label read belongs to the reloaded scene.
  auto* top = engine->FindObjectOfType<org::vandrel::corvath::TopMenu>();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->Owner().Find(org::vandrel::corvath::TOP_STAGE_LABEL)->GetComponent<engine::ui::Text>()->GetText(),
            "STAGE 37");
}

}  // namespace
}  // namespace corvath
