#include <gtest/gtest.h>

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
  plain.AddComponent<Camera>();
  GameObject& first = scene.CreateObject("First");
  Camera& main = first.AddComponent<Camera>();
  main.SetMain(true);
  GameObject& second = scene.CreateObject("Second");
  second.AddComponent<Camera>().SetMain(true);
  EXPECT_EQ(Camera::Main(), &main);
  first.SetActive(false);
  EXPECT_EQ(Camera::Main(), second.GetComponent<Camera>());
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
    object.SetActive(false);
    ParticleEffect& effect = object.AddComponent<ParticleEffect>();
    effect.Settings().duration = 0.5f;
    effect.Settings().stopAction = c.action;
    Handle<GameObject> handle(&object);
    EXPECT_FALSE(effect.IsPlaying());
    object.SetActive(true);
    EXPECT_TRUE(effect.IsPlaying());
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
  for (int i = 0; i < 5; ++i) Frame(0.05f);
  EXPECT_TRUE(effect.IsPlaying());
  EXPECT_GT(effect.PlayCount(), 1);
  EXPECT_NE(effect.Seed(), firstSeed);
}

}  // namespace
}  // namespace engine::render
