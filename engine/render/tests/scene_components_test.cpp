/*
 * Checks cameras and particle effects as components of live scene objects, where activation and
 * frames drive them. The camera tests change one object's state and ask again, so selection and
 * projection must follow the current settings. The effect tests set an object up, let activation
 * or Play start the burst, then step frames of fixed length until the duration has passed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/tests/engine_fixture.h"
#include "engine/render/camera.h"
#include "engine/render/particle_effect.h"

namespace engine::render {
namespace {

class SceneComponentsTest : public engine::testing::EngineFixture {};

TEST_F(SceneComponentsTest, MainCameraIsTheFirstEnabledOneMarkedMain) {
  EXPECT_EQ(Camera::Main(), nullptr);
  GameObject& plain = scene.CreateObject("Plain");
  // Created first but not marked main, so it must be passed over in favour of a later one.
  plain.AddComponent<Camera>();
  GameObject& first = scene.CreateObject("First");
  Camera& main = first.AddComponent<Camera>();
  main.SetMain(true);
  GameObject& second = scene.CreateObject("Second");
  second.AddComponent<Camera>().SetMain(true);
  EXPECT_EQ(Camera::Main(), &main);
  // Deactivating the object takes its camera out of the choice although it is still marked main.
  first.SetActive(false);
  EXPECT_EQ(Camera::Main(), second.GetComponent<Camera>());
}

TEST_F(SceneComponentsTest, TheFieldOfViewSpansTheSideTheCameraNames) {
  // A 60° camera at the origin looking along +z: the points half the angle off its axis, ten ahead.
  Camera& camera = scene.CreateObject("Camera").AddComponent<Camera>();
  camera.SetFieldOfView(60);
  // tan(30°) × 10 is about 5.77, the distance off the axis at which a ray 30° from it arrives ten
  // units ahead.
  const float edge = std::tan(30 * DEG_TO_RAD) * 10;
  const Vector3 right{edge, 0, 10}, top{0, edge, 10};
  struct Case {
    FieldOfViewAxis axis;
    float aspect;
    float verticalDegrees;
    float rightX, topY;  // where the two points land across the screen
  };
  const float TALL = 9.0f / 16, WIDE = 16.0f / 9;
  // On a tall screen spanning the width: tan(vertical / 2) = tan(30°) / aspect.
  const float tallVertical = 2 * std::atan(std::tan(30 * DEG_TO_RAD) / TALL) * RAD_TO_DEG;
  // Viewport coordinates run from 0 to 1 with the axis at 0.5. At 16:9 the right point lands at
  // 0.5 + 0.5 / 1.78 = 0.78; at 9:16 with a vertical angle it lands at 1.39, so points off screen
  // are not clamped. Spanning the narrower side there needs a vertical angle of about 91.5°.
  const Case cases[] = {
      {FieldOfViewAxis::VERTICAL, WIDE, 60, 0.5f + 0.5f / WIDE, 1},
      {FieldOfViewAxis::VERTICAL, TALL, 60, 0.5f + 0.5f / TALL, 1},
      {FieldOfViewAxis::NARROWER_SIDE, WIDE, 60, 0.5f + 0.5f / WIDE, 1},
      {FieldOfViewAxis::NARROWER_SIDE, TALL, tallVertical, 1, 0.5f + 0.5f * TALL},
      {FieldOfViewAxis::NARROWER_SIDE, 0, 60, 1, 1},  // no screen yet: as a square
  };
  for (const Case& c : cases) {
    camera.SetFieldOfViewAxis(c.axis);
    const std::string label = "aspect " + std::to_string(c.aspect);
    EXPECT_NEAR(camera.VerticalFieldOfView(c.aspect), c.verticalDegrees, 1e-3) << label;
    const Vector3 onRight = camera.WorldToViewportPoint(right, c.aspect);
    EXPECT_NEAR(onRight.x, c.rightX, 1e-4) << label;
    EXPECT_NEAR(onRight.y, 0.5f, 1e-5) << label;
    // z is the distance ahead of the camera in world units, not a depth between 0 and 1, which is
    // why a point behind it gives a negative value.
    EXPECT_NEAR(onRight.z, 10, 1e-4) << label;
    EXPECT_NEAR(camera.WorldToViewportPoint(top, c.aspect).y, c.topY, 1e-4) << label;
  }
  EXPECT_LT(camera.WorldToViewportPoint({0, 0, -5}, WIDE).z, 0) << "behind the camera";

  // Orthographic: half its size up, and that times the aspect across.
  camera.SetProjection(Projection::ORTHOGRAPHIC);
  camera.SetOrthographicSize(4);
  const Vector3 corner = camera.WorldToViewportPoint({-4 * WIDE, 4, 3}, WIDE);
  EXPECT_NEAR(corner.x, 0, 1e-5);
  EXPECT_NEAR(corner.y, 1, 1e-5);
}

TEST_F(SceneComponentsTest, BurstPlaysOnActivationAndEndsByItsStopAction) {
  struct Case {
    StopAction action;
    bool activeAfter;
    bool destroyedAfter;
  };
  for (const Case& c : {Case{StopAction::NONE, true, false}, Case{StopAction::DEACTIVATE, false, false},
                        Case{StopAction::DESTROY, true, true}}) {
    GameObject& object = scene.CreateObject("Effect");
    // The object is inactive while the effect is added and set up, so the burst starts only at
    // SetActive(true), with these settings in place.
    object.SetActive(false);
    ParticleEffect& effect = object.AddComponent<ParticleEffect>();
    effect.Settings().duration = 0.5f;
    effect.Settings().stopAction = c.action;
    // With DESTROY the reference `object` and `effect` no longer name anything after the frames.
    // The handle can still be asked, and the checks below touch the references only if the object
    // survived.
    Handle<GameObject> handle(&object);
    EXPECT_FALSE(effect.IsPlaying());
    object.SetActive(true);
    EXPECT_TRUE(effect.IsPlaying());
    // Twenty frames of 0.05 s make 1 s, twice the duration.
    for (int i = 0; i < 20; ++i) Frame(0.05f);
    ASSERT_EQ(handle.Get() == nullptr, c.destroyedAfter);
    if (!c.destroyedAfter) {
      EXPECT_FALSE(effect.IsPlaying());
      EXPECT_EQ(object.ActiveSelf(), c.activeAfter);
    }
  }
}

TEST_F(SceneComponentsTest, LoopingBurstRestartsWithANewSeed) {
  GameObject& object = scene.CreateObject("Loop");
  ParticleEffect& effect = object.AddComponent<ParticleEffect>();
  effect.Settings().duration = 0.1f;
  effect.Settings().loop = true;
  effect.Play();
  const auto firstSeed = effect.Seed();
  // 0.25 s covers the 0.1 s duration more than twice, so at least one restart has happened and the
  // effect is playing again.
  for (int i = 0; i < 5; ++i) Frame(0.05f);
  EXPECT_TRUE(effect.IsPlaying());
  EXPECT_GT(effect.PlayCount(), 1);
  EXPECT_NE(effect.Seed(), firstSeed);
}

}  // namespace
}  // namespace engine::render
