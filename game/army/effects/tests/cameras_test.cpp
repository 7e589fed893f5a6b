/*
 * Checks the three camera components and the parallax layer by running frames of a small scene and
 * comparing the resulting transforms and sizes. Each test builds its own nodes, runs a frame so
 * that the components start, then changes positions or pushes pointer events and runs further
 * frames. The expected numbers depend on the screen's aspect of 2, set in the fixture's
 * constructor.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_root.h"
#include "game/army/effects/camera_between_2_ragdolls.h"
#include "game/army/effects/camera_fixed_width.h"
#include "game/army/effects/camera_rotator.h"
#include "game/army/effects/parallax_bkg.h"
#include "game/army/effects/tests/screen_fixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::render::Camera;

// A 1600 x 800 screen: an aspect of 2.
class CamerasTest : public effects_testing::ScreenFixture {
 protected:
  CamerasTest() : ScreenFixture(1600, 800) {
    // Gathers the engine's log messages, so that a test can look for the line CameraFixedWidth
    // writes in Start.
    engine.Log().OnMessage().Subscribe([this](const std::string& text, const std::string&, engine::LogType) {
      lines.push_back(text);
    });
  }
  std::vector<std::string> lines;
};

TEST_F(CamerasTest, FixedWidthFitsTheAnchorThenFollowsTheTargetInsideTheBorders) {
  Camera& camera = OrthographicCamera({5, 5, -10});
  CameraFixedWidth& rig = camera.Owner().AddComponent<CameraFixedWidth>();
  rig.anchorTr = &Node("Anchor", {-8, -1, 0});
  GameObject& target = Node("Target", {0, 0, 0});
  rig.borderLeft = &Node("Left", {-20, 0, 0});
  rig.borderRight = &Node("Right", {20, 0, 0});
  rig.borderBottom = &Node("Bottom", {0, -10, 0});
  rig.borderTop = &Node("Top", {0, 10, 0});
  Frame();  // no target yet: the camera stays where it starts
  EXPECT_FLOAT_EQ(rig.koef, 2);
  EXPECT_FLOAT_EQ(camera.OrthographicSize(), 4);  // half-width 8 = the anchor's distance from x = 0
  // Start puts x at 0 whatever it was, y at the size 4 plus the anchor's -1, and leaves z at -10.
  EXPECT_EQ(camera.GetTransform().Position(), (Vector3{0, 3, -10}));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "cam.orthographicSize = 4"), lines.end());

  rig.target = &target;
  struct Case {
    Vector3 target;
    Vector3 camera;
  };
  // The view (16 x 8) stays within x -20..20 and y -10..10.
  for (const Case& c : {Case{{3, 2, 7}, {3, 2, -10}}, Case{{50, 50, 0}, {12, 6, -10}}, Case{{-50, -50, 0}, {-12, -6, -10}}}) {
    // The camera's limits are the borders less half the view: 20 - 8 = 12 in x and 10 - 4 = 6 in
    // y. The first target lies inside them and is followed exactly, with its z of 7 ignored; the
    // other two are stopped at opposite corners.
    target.GetTransform().SetPosition(c.target);
    Frame();
    EXPECT_EQ(camera.GetTransform().Position(), c.camera);
  }
}

TEST_F(CamerasTest, BetweenTwoRagdollsCentresOnThemAndSizesToTheirDistance) {
  Camera& camera = OrthographicCamera({9, 9, -10});
  CameraBetween2Ragdolls& rig = camera.Owner().AddComponent<CameraBetween2Ragdolls>();
  GameObject& first = Node("First", {});
  GameObject& second = Node("Second", {});
  rig.ragdoll1 = &first;
  rig.ragdoll2 = &second;
  struct Case {
    float x1, x2;
    float size;  // (|x1 − x2| + 7) / 2 / aspect, within 7..21
  };
  for (const Case& c : {Case{-1, 1, 7}, Case{-10, 31, 12}, Case{20, -13, 10}, Case{-100, 100, 21}}) {
    // The distances are 2, 41, 33 and 200. They give 9 / 4 = 2.25, raised to 7; 48 / 4 = 12; 40 /
    // 4 = 10; and 207 / 4 = 51.75, cut to 21. The heights 4 and -3 show that y plays no part.
    first.GetTransform().SetPosition({c.x1, 4, 0});
    second.GetTransform().SetPosition({c.x2, -3, 0});
    Frame();
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), c.size) << c.x1 << " " << c.x2;
    EXPECT_EQ(camera.GetTransform().Position(), (Vector3{(c.x1 + c.x2) / 2, 0, -10}));
  }
}

TEST_F(CamerasTest, ParallaxLayersMoveByTheirShareOfTheCamerasMovement) {
  Camera& camera = OrthographicCamera({0, 0, -10});
  struct Case {
    engine::Vector2 speed;
    Vector3 after;  // with the camera moved to (10, 4)
  };
  // Each layer starts at (2, 1, 5) and adds (1 - speed) times the camera's position. Speed 1 adds
  // nothing, speed 0 adds the full (10, 4), and 0.5 in x adds 5 while 1 in y adds 0.
  const Case cases[] = {{{1, 1}, {2, 1, 5}}, {{0, 0}, {12, 5, 5}}, {{0.5f, 1}, {7, 1, 5}}};
  std::vector<ParallaxBkg*> layers;
  for (const Case& c : cases) {
    ParallaxBkg& layer = Node("Layer", {2, 1, 5}).AddComponent<ParallaxBkg>();
    layer.cam = &camera;
    layer.parallaxSpeed = c.speed;
    layers.push_back(&layer);
  }
  // With the camera at x 0 and y 0 this frame leaves the layers at their starting places; the
  // shares show only after the move.
  Frame();
  camera.GetTransform().SetPosition({10, 4, -10});
  Frame();
  for (std::size_t i = 0; i < layers.size(); ++i) EXPECT_EQ(layers[i]->GetTransform().Position(), cases[i].after) << i;
}

TEST_F(CamerasTest, RotatorTurnsItsRigByThePointersHorizontalDrag) {
  scene.CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();
  GameObject& rigNode = Node("Rig", {});
  // Set before the rotator is added, because its Awake captures these angles and each drag writes
  // them back.
  rigNode.GetTransform().SetLocalEulerAngles({15, 40, 0});
  GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::ui::UiRoot>();
  GameObject& area = canvas.CreateChild("TouchArea");
  auto& rect = area.AddComponent<engine::ui::RectTransform>();
  // Anchors at opposite corners with no size delta stretch the area over its whole parent, so the
  // pointer positions used below fall on it.
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  area.AddComponent<engine::ui::Image>();
  CameraRotator& rotator = area.AddComponent<CameraRotator>(&rigNode);
  Frame();

  auto pointer = [this](engine::PointerPhase phase, engine::Vector2 at) {
    // One frame per event, so each phase is handled before the next is pushed and the drag arrives
    // as separate moves.
    engine.GetInput().PushPointer({phase, at, 0});
    Frame();
  };
  pointer(engine::PointerPhase::DOWN, {800, 400});
  EXPECT_TRUE(rotator.IsTouch());
  pointer(engine::PointerPhase::MOVE, {900, 420});  // 100 px right: 30 degrees
  pointer(engine::PointerPhase::MOVE, {850, 500});  // 50 px back: -15
  const Vector3 angles = rigNode.GetTransform().LocalEulerAngles();
  EXPECT_NEAR(angles.x, 15, 1e-3f);
  // 40 + 30 - 15 = 55. The pointer also moved up by 20 and then 80 pixels, which must not tilt the
  // rig, so x is still 15.
  EXPECT_NEAR(angles.y, 55, 1e-3f);
  EXPECT_NEAR(angles.z, 0, 1e-3f);
  pointer(engine::PointerPhase::UP, {850, 500});
  EXPECT_FALSE(rotator.IsTouch());
}

}  // namespace
