// Shots and muzzle flashes: a shot flies from the muzzle at a hundred units per second and ends on
// arrival, a flash ends after a fifth of a second, both are reused by the next shot, and a fighting
// army leaves nothing behind.

#include <algorithm>
#include <cmath>

#include "engine/render/mesh.h"
#include "game/army/muzzle_flash.h"
#include "game/army/tests/presentation_fixture.h"
#include "game/army/weapon_effect.h"
#include "game/army/weapon_templates.h"
#include "game/model/value_multiplier_bonuses.h"

namespace army_testing {
namespace {

constexpr float FRAME = 0.01f;
constexpr engine::Vector3 MUZZLE{0, 1, 1};

// A bare gun whose muzzle is at MUZZLE, with the shipped shot and flash.
class WeaponFixture : public ArmyFixture {
 protected:
  WeaponFixture() : gun(scene.CreateObject("Gun")), muzzle(gun.CreateChild("Muzzle")) {
    RegisterWeaponTemplates(engine.GetTemplates(), engine::render::Mesh::UnitCube());
    weapon = &gun.AddComponent<Weapon>(Weapon::Settings{.localPosition = {0, 1, 0},
                                                        .effectTemplate = WeaponTemplates::SHOT,
                                                        .spawnTr = &muzzle,
                                                        .flashTemplate = WeaponTemplates::MUZZLE_FLASH});
    muzzle.GetTransform().SetLocalPosition({0, 0, 1});
    Frame(FRAME);
  }

  // The one shot made, flying or idle.
  engine::Handle<WeaponEffect> OnlyShot() {
    std::vector<WeaponEffect*> shots = engine.FindObjectsOfType<WeaponEffect>(true);
    EXPECT_EQ(shots.size(), 1u);
    return shots.empty() ? nullptr : shots.front();
  }

  // Ended: back in its weapon's pool (inactive) or gone.
  template <class T>
  static bool Ended(const engine::Handle<T>& item) {
    return !item || !item->Owner().ActiveSelf();
  }

  engine::GameObject& gun;
  engine::GameObject& muzzle;
  Weapon* weapon = nullptr;
};

class ShotFlightTest : public WeaponFixture, public ::testing::WithParamInterface<float> {};

TEST_P(ShotFlightTest, FliesFromTheMuzzleAtAHundredUnitsPerSecondAndEndsOnArrival) {
  const float distance = GetParam();
  const engine::Vector3 target = MUZZLE + engine::Vector3{distance, 0, 0};
  weapon->AddedEffect({50, 50, 50}, target);
  engine::Handle<WeaponEffect> shot = OnlyShot();
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->GetTransform().Position(), MUZZLE) << "the start given to the weapon is not used";

  const int frames = static_cast<int>(std::lround(distance / WeaponEffect::SPEED / FRAME));
  for (int i = 1; i <= frames; ++i) {
    Frame(FRAME);
    ASSERT_TRUE(shot) << "ended early, at frame " << i;
    const float expected = std::min(distance, WeaponEffect::SPEED * FRAME * static_cast<float>(i));
    ASSERT_NEAR(engine::Vector3::Distance(shot->GetTransform().Position(), MUZZLE), expected, 1e-3f * (1 + distance))
        << "frame " << i;
  }
  EXPECT_NEAR(engine::Vector3::Distance(shot->GetTransform().Position(), target), 0, 1e-3f);
  Frame(FRAME);
  Frame(FRAME);
  EXPECT_TRUE(Ended(shot)) << "a spent shot ends itself";

  // The next shot is the same object, flying again from the muzzle.
  weapon->AddedEffect({}, MUZZLE + engine::Vector3{0, 0, 10});
  EXPECT_EQ(OnlyShot(), shot);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->GetTransform().Position(), MUZZLE);
  Frame(FRAME);
  EXPECT_NEAR(engine::Vector3::Distance(shot->GetTransform().Position(), MUZZLE), WeaponEffect::SPEED * FRAME, 1e-3f);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// 10 and 25 units take 0.1 and 0.25 s; a target at the muzzle ends at once.
INSTANTIATE_TEST_SUITE_P(Distances, ShotFlightTest, ::testing::Values(10.0f, 25.0f, 0.0f));

class MuzzleFlashTest : public WeaponFixture {};

TEST_F(MuzzleFlashTest, EndsAfterAFifthOfASecondAndNeverWaitsOnAHiddenGun) {
  weapon->AddedEffect({}, {0, 1, 20});
  engine::Handle<MuzzleFlash> flash = muzzle.GetComponentInChildren<MuzzleFlash>();
  ASSERT_TRUE(flash) << "the flash sits at the muzzle";
  RunFor(MuzzleFlash::LIFETIME - 0.03f, FRAME);
  EXPECT_FALSE(Ended(flash));
  RunFor(0.05f, FRAME);
  EXPECT_TRUE(Ended(flash));

  // The next shot shows the same flash for its whole lifetime again.
  weapon->AddedEffect({}, {0, 1, 20});
  EXPECT_EQ(muzzle.GetComponentInChildren<MuzzleFlash>(), flash.Get());
  RunFor(MuzzleFlash::LIFETIME - 0.03f, FRAME);
  EXPECT_FALSE(Ended(flash));
  RunFor(0.05f, FRAME);
  EXPECT_TRUE(Ended(flash));

  // A hidden gun's flash would never wake to end itself; the shot still flies.
  RunFor(0.3f, FRAME);
  gun.SetActive(false);
  weapon->AddedEffect({}, {0, 1, 20});
  EXPECT_EQ(engine.FindObjectsOfType<MuzzleFlash>(true).size(), 1u) << "only the idle one";
  EXPECT_TRUE(Ended(flash));
  engine::Handle<WeaponEffect> shot = OnlyShot();
  EXPECT_FALSE(Ended(shot));
}

class ArmyLeftoversTest : public PresentationFixture {};

TEST_F(ArmyLeftoversTest, ManyShotsReuseAFewObjectsAndLeaveNothingBehind) {
  ValueMultiplierBonuses::SetSpeed(8);  // a shot about every eighth of a second
  AddCube(1e15);
  const std::size_t tiers = templates.SoldierTemplates.size();
  const std::size_t roots = scene.RootCount();
  std::vector<engine::GameObject*> soldiers;
  int shots = 0;
  for (std::size_t i = 0; i < tiers; ++i) {
    const float angle = static_cast<float>(i) * 2 * engine::PI / static_cast<float>(tiers);
    SoldierParts soldier = Soldier(i, {8 * std::cos(angle), 0, 8 * std::sin(angle)});
    ASSERT_TRUE(soldier.unit);
    soldiers.push_back(soldier.root);
    soldier.unit->AttackAction()->OnStartAttack().Subscribe([&shots](engine::Vector3, double, float, bool) { ++shots; });
  }

  std::size_t mostShots = 0;
  std::size_t mostFlashes = 0;
  for (int frame = 0; frame < 500; ++frame) {
    engine.Step(FRAME);
    mostShots = std::max(mostShots, engine.FindObjectsOfType<WeaponEffect>().size());
    mostFlashes = std::max(mostFlashes, engine.FindObjectsOfType<MuzzleFlash>().size());
  }
  EXPECT_GT(shots, 60);
  // Each soldier has at most a shot or two in the air and two flashes showing ...
  EXPECT_LE(mostShots, 2 * tiers);
  EXPECT_LE(mostFlashes, 2 * tiers);
  EXPECT_GT(mostShots, 0u);
  // ... and no more were ever made.
  EXPECT_LE(engine.FindObjectsOfType<WeaponEffect>(true).size(), mostShots + tiers);
  EXPECT_LE(engine.FindObjectsOfType<MuzzleFlash>(true).size(), mostFlashes + tiers);

  // Soldiers gone mid-fire: their idle shots go with them, those in the air end on landing.
  ASSERT_FALSE(engine.FindObjectsOfType<WeaponEffect>().empty());
  for (engine::GameObject* soldier : soldiers) soldier->Destroy();
  RunFor(0.5f, FRAME);
  EXPECT_TRUE(engine.FindObjectsOfType<WeaponEffect>(true).empty());
  EXPECT_TRUE(engine.FindObjectsOfType<MuzzleFlash>(true).empty());
  EXPECT_EQ(scene.RootCount(), roots) << "only the cube is left";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace army_testing
