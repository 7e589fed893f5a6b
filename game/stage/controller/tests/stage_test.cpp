/*
 * Plays the stage from outside: tests damage the cube, advance frames and read coins, labels,
 * child objects and fireworks. Time matters throughout, because labels and hit effects reopen
 * after 0.1 s and fireworks follow each other at the same interval. Frames of 0.11 s step just
 * past that pause.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "game/model/value_multiplier_bonuses.h"
#include "game/stage/controller/tests/stage_fixture.h"

namespace stage_testing {
namespace {

using ::testing::HasSubstr;

class StageTest : public StageFixture {
 protected:
  void SetStage(int stage) { UserDataController::Instance().SetStage(stage); }
  // The coins each hit pays per voxel at the shipped "earning" level 1.
  static double CoinsPerVoxel() { return GameConfig::CoinsParamEarned().GetValue(1); }
};

// With five names, stage 6 gives index 5 % 5 = 0 and returns to A, and stage 7 gives B. The
// instance carries its template's path as its name, which identifies the choice.
TEST_F(StageTest, StageNumberPicksTheElementAndTheListRepeats) {
  for (const char* name : {"A", "B", "C", "D", "E"}) AddElement(name, {2, 2, 2});
  struct Case {
    int stage;
    const char* element;
  };
  for (const Case c : {Case{1, "MiningElements/A"}, Case{5, "MiningElements/E"}, Case{6, "MiningElements/A"},
                       Case{7, "MiningElements/B"}}) {
    SetStage(c.stage);
    Stage& stage = BuildStage();
    ASSERT_NE(stage.GetMiningElement(), nullptr) << c.stage;
    EXPECT_EQ(stage.GetMiningElement()->Owner().Name(), c.element) << c.stage;
    // Both are destroyed and a frame run so that the next round's lookup by type finds the new
    // cube.
    stage.Owner().Destroy();
    cube->Owner().Destroy();
    Frame();
  }
}

// A ground of 20 gives a radius of 20 / 2 - 2 = 8 for the army and the fireworks, which start on
// the x axis and go round by quarter turns.
TEST_F(StageTest, ElementFitsGroundCameraArmyAndFireworks) {
  AddElement("Wide", {2, 2, 2}, 1, /*groundDiametr=*/20, /*cameraField=*/55);
  Stage& stage = BuildStage();
  ASSERT_NE(stage.GetMiningElement(), nullptr);
  EXPECT_EQ(ground->GetTransform().LocalScale(), (engine::Vector3{20, 0.5f, 20}));
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 55);
  EXPECT_FLOAT_EQ(army->Radius(), 8);
  ASSERT_NE(army->Player(0), nullptr) << "the ring is placed at once";
  const engine::Vector3 expected[] = {{8, 0, 0}, {0, 0, 8}, {-8, 0, 0}, {0, 0, -8}};
  for (int i = 0; i < 4; ++i) {
    const engine::Vector3 at = fireworks[i]->GetTransform().LocalPosition();
    // A tolerance is needed because the cosine of a rounded quarter turn is not exactly 0.
    EXPECT_NEAR(at.x, expected[i].x, 1e-4) << i;
    EXPECT_NEAR(at.z, expected[i].z, 1e-4) << i;
    EXPECT_FALSE(fireworks[i]->Owner().ActiveSelf());
  }
}

// The name is listed but no template is registered for it. No MiningElement starts, so the cube is
// never sized and stays at 0 x 0 x 0.
TEST_F(StageTest, MissingTemplateIsReportedAndSetsNothingUp) {
  configData->MiningElements = {"Nowhere"};
  BuildStage();
  EXPECT_THAT(errors, ::testing::Contains(HasSubstr("Fail init stage - not find prefab 'Nowhere'")));
  EXPECT_EQ(ground->GetTransform().LocalScale(), (engine::Vector3{1, 0.5f, 1}));
  EXPECT_FLOAT_EQ(camera->FieldOfView(), engine::render::Camera().FieldOfView());
  EXPECT_EQ(army->Player(0), nullptr);
  EXPECT_EQ(cube->Size(), (Vector3Int{0, 0, 0}));
}

// The box has 1000 voxels. The first three hits add up to 1.001, 3.002 and 6.003 voxels' worth of
// damage, so they destroy 1, 2 and 3 voxels. All 6 are paid at once, but only the first gets a
// label.
TEST_F(StageTest, HitsPayEveryCoinOnceAndFoldHeldBackGainsIntoTheNextLabel) {
  AddElement("Box", {10, 10, 10});
  BuildStage();
  std::vector<double> labels;
  UserDataController::Instance().OnIncCoinsWorldPos().Subscribe(
      [&labels](double amount, engine::Vector3) { labels.push_back(amount); });
  const double coinsBefore = UserDataController::Instance().Coins();
  // A hair over whole voxels, so that rounding in the carried rest never leaves a voxel standing.
  const double voxelHealth = cube->MaxHealth() / 1000;
  const engine::Vector3 from{20, 0, 0};

  cube->DamageVoxel(voxelHealth * 1.001, from, false);  // shown at once
  cube->DamageVoxel(voxelHealth * 2.001, from, false);  // held back
  cube->DamageVoxel(voxelHealth * 3.001, from, false);  // held back
  const double perVoxel = CoinsPerVoxel();
  EXPECT_NEAR(UserDataController::Instance().Coins() - coinsBefore, 6 * perVoxel, 1e-9);
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_NEAR(labels[0], 1 * perVoxel, 1e-9);

  // Longer than the 0.1 s pause, so the next hit may show a label again.
  Frame(0.11f);
  // Total damage reaches 6.503, so no voxel falls; the label is 0 plus the 5 voxels' coins held
  // back.
  cube->DamageVoxel(voxelHealth * 0.5, from, false);  // destroys nothing, still shows the held-back gains
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_NEAR(labels[1], 5 * perVoxel, 1e-9);

  Frame(0.11f);
  ValueMultiplierBonuses::SetCoins(2);
  const double before = UserDataController::Instance().Coins();
  // Total damage reaches 8.003, which destroys the seventh and eighth voxels: 2 voxels times the
  // bonus of 2.
  cube->DamageVoxel(voxelHealth * 1.5, from, false);  // finishes the half-hit voxel and one more
  EXPECT_NEAR(UserDataController::Instance().Coins() - before, 2 * 2 * perVoxel, 1e-9);
}

// The "Hit" template has no particle effect to deactivate it, so its object stays active and is
// not reused. Three hits within one pause make one effect, and the hit after the pause makes a
// second.
TEST_F(StageTest, HitEffectsAreThrottledWithTheLabels) {
  engine.GetTemplates().Register("Hit", [](engine::GameObject&) {});
  AddElement("Box", {4, 4, 4});
  Stage& stage = BuildStage(true, "Hit");
  auto hitEffects = [&stage] {
    int count = 0;
    for (std::size_t i = 0; i < stage.Owner().ChildCount(); ++i) count += stage.Owner().Child(i).Name() == "Hit";
    return count;
  };
  // Zero damage still reports a hit, which is enough to trigger an effect without changing the
  // cube.
  for (int i = 0; i < 3; ++i) cube->DamageVoxel(0, {0, 0, 10}, false);
  EXPECT_EQ(hitEffects(), 1);
  Frame(0.11f);
  cube->DamageVoxel(0, {0, 0, 10}, false);
  EXPECT_EQ(hitEffects(), 2);
}

TEST_F(StageTest, AFinishedHitEffectIsPlayedAgainInsteadOfANewOne) {
  engine.GetTemplates().Register("Burst", [](engine::GameObject& root) {
    // Authored to destroy itself, so the test also covers the stage switching it to deactivation.
    root.AddComponent<engine::render::ParticleEffect>().SetSettings(
        {.duration = 0.15f, .stopAction = engine::render::StopAction::DESTROY});
  });
  AddElement("Box", {4, 4, 4});
  Stage& stage = BuildStage(true, "Burst");
  auto bursts = [&stage] {
    std::vector<engine::GameObject*> found;
    for (std::size_t i = 0; i < stage.Owner().ChildCount(); ++i)
      if (stage.Owner().Child(i).Name() == "Burst") found.push_back(&stage.Owner().Child(i));
    return found;
  };
  cube->DamageVoxel(0, {0, 0, 1}, false);
  ASSERT_EQ(bursts().size(), 1u);
  engine::GameObject& effect = *bursts()[0];
  // Two frames make 0.22 s, past both the burst's 0.15 s and the display pause.
  Frame(0.11f);
  Frame(0.11f);
  EXPECT_FALSE(effect.ActiveSelf()) << "a finished burst waits, inactive";
  EXPECT_FALSE(effect.IsDestroyRequested());

  // Uses real damage and a new origin so that the returned landing point is not the zero vector;
  // the reused effect must have moved there.
  const engine::Vector3 landed = cube->DamageVoxel(cube->MaxHealth() / 1000, {0, 0, 10}, false);
  EXPECT_EQ(bursts().size(), 1u);
  EXPECT_TRUE(effect.ActiveSelf());
  EXPECT_TRUE(effect.GetComponent<engine::render::ParticleEffect>()->IsPlaying());
  EXPECT_NE(landed, (engine::Vector3{}));
  EXPECT_EQ(effect.GetTransform().Position(), landed);
  // After 0.11 s the display is open again, but the 0.15 s burst is still active and cannot be
  // reused.
  Frame(0.11f);
  cube->DamageVoxel(0, {0, 0, 3}, false);
  EXPECT_EQ(bursts().size(), 2u) << "one still playing: a second is made";
}

// The first hit takes half the health and must not end the stage. The second exceeds what is left,
// which brings the win within that same call.
TEST_F(StageTest, WinsOnceLightingFireworksOneByOne) {
  AddElement("Box", {2, 2, 2});
  Stage& stage = BuildStage();
  int ends = 0;
  stage.OnEnd().Subscribe([&ends] { ++ends; });
  cube->DamageVoxel(cube->MaxHealth() * 0.5, {0, 0, 10}, false);
  EXPECT_EQ(ends, 0) << "a hit that leaves health changes nothing";
  EXPECT_FALSE(fireworks[0]->Owner().ActiveSelf());

  cube->DamageVoxel(cube->MaxHealth(), {0, 0, 10}, false);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(stage.IsWon());
  auto lit = [this] {
    int count = 0;
    for (auto* firework : fireworks) count += firework->Owner().ActiveSelf();
    return count;
  };
  // The first firework lights during the winning hit itself, before any frame has passed.
  EXPECT_EQ(lit(), 1);
  // Each frame lasts exactly one firework interval, so each lights one more.
  for (int expected = 2; expected <= 4; ++expected) {
    Frame(0.1f);
    EXPECT_EQ(lit(), expected);
  }
  // Leaves time for the scheduling to run past the last firework and for the scale animation to
  // finish; the end event must still have been raised only once.
  Frame(0.5f);
  EXPECT_EQ(ends, 1);
  EXPECT_NEAR(stage.GetMiningElement()->GetTransform().LocalScale().x, 1, 1e-5) << "the bounce ends at rest";
}

}  // namespace
}  // namespace stage_testing
