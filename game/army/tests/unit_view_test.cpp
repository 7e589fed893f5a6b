// A soldier's presentation: each action event plays its animation state on the shipped soldiers,
// the gun hangs low while idling and points ahead once aimed, the attack speed fits the reload,
// a new skin shows on the model, and the model follows an animator or skin renderer that replaces
// the first one.

#include <algorithm>
#include <cmath>

#include "engine/render/mesh_renderer.h"
#include "game/army/skinned_mesh_renderer.h"
#include "game/army/soldier_animation.h"
#include "game/army/soldier_model.h"
#include "game/army/tests/presentation_fixture.h"
#include "game/army/weapon_effect.h"

namespace army_testing {
namespace {

constexpr float FRAME = 0.01f;

// The parameter is the soldier's tier, an index into the registered templates.
class UnitViewTest : public PresentationFixture, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(UnitViewTest, ActionEventsPlayTheirStatesAndTheGunAimsOnlyWhenAttacking) {
  const std::size_t tier = GetParam();
  SoldierParts soldier = Soldier(tier, {0, 0, -8});
  ASSERT_TRUE(soldier.weapon);
  // The events are raised by hand here, not by the soldier's own rhythm.
  soldier.unit->SetEnabled(false);
  const engine::Transform& muzzle = soldier.weapon->SpawnTransform();
  EXPECT_EQ(soldier.weapon->Owner().Parent()->Name(), "HandRight");
  // Tiers beyond the number of stances wrap round to the first one again.
  const int stance = static_cast<int>(tier) % SoldierAnimation::ATTACK_STANCES;
  EXPECT_EQ(soldier.animator->GetInteger(SoldierAnimation::ATTACK_NUMBER), stance);

  Frame(FRAME);
  EXPECT_EQ(StateOf(soldier), "stay");
  // A downward part of 0.4 in a unit vector is a slope of about 24 degrees below level.
  EXPECT_LT(muzzle.Forward().y, -0.4f) << "an idle soldier holds the gun low";

  soldier.unit->AttackAction()->SetEnabled(true);
  Frame(FRAME);
  EXPECT_EQ(StateOf(soldier), "preAttack");
  // A little longer than the pre-attack itself, so the gun has finished rising before its
  // direction is read.
  RunFor(SoldierAnimation::PRE_ATTACK_LENGTH + 0.05f, FRAME);
  // A dot product of 0.98 allows about 11 degrees between the muzzle and the soldier's facing.
  EXPECT_GT(engine::Vector3::Dot(muzzle.Forward(), soldier.root->GetTransform().Forward()), 0.98f) << "aimed ahead";

  soldier.unit->AttackAction()->Attack(false);
  // The event only requests the state; a frame has to run before the animator reports it.
  Frame(FRAME);
  EXPECT_EQ(StateOf(soldier), "attack");
  EXPECT_EQ(engine.FindObjectsOfType<WeaponEffect>().size(), 1u) << "one shot per attack event";
  RunFor(0.1f, FRAME);
  // Taken 0.1 s into the attack, so that a restart shows up as a smaller value. The state name
  // alone could not tell a restart from the same attack playing on.
  const float played = soldier.animator->GetCurrentStateInfo().normalizedTime;
  soldier.unit->AttackAction()->Attack(false);
  Frame(FRAME);
  EXPECT_EQ(StateOf(soldier), "attack");
  EXPECT_LT(soldier.animator->GetCurrentStateInfo().normalizedTime, played) << "a new shot starts the attack over";

  // The two actions are switched separately here: attacking goes off before staying comes on.
  soldier.unit->AttackAction()->SetEnabled(false);
  soldier.unit->StayAction()->SetEnabled(true);
  Frame(FRAME);
  EXPECT_EQ(StateOf(soldier), "stay");

  // Overwrites the stance, then hides and shows the model so that its components are enabled anew
  // and have to put the tier's stance back.
  soldier.animator->SetInteger(SoldierAnimation::ATTACK_NUMBER, 7);
  soldier.model->SetActive(false);
  soldier.model->SetActive(true);
  EXPECT_EQ(soldier.animator->GetInteger(SoldierAnimation::ATTACK_NUMBER), stance) << "restored on re-enabling";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(Tiers, UnitViewTest, ::testing::Values(0u, 1u, 2u));

struct SpeedCase {
  float clip;      // seconds of the attack clip the view is given
  float minScale;  // lowest attack speed
  double reload;   // the soldier's reload
  float speed;     // the expected "attackMultiplier"
};

// Uses a bare soldier instead of a shipped one, so that each case can choose its own clip length
// and lowest speed.
class AttackSpeedTest : public ArmyFixture, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(AttackSpeedTest, TheAttackPlaysFastEnoughToFitTheReload) {
  const SpeedCase c = GetParam();
  UserUnit& unit = AddSoldier({0, 0, -8}, Flat(1), Flat(c.reload));
  // Keeps the soldier from attacking by itself; the one attack below is raised by hand.
  unit.SetEnabled(false);
  engine::GameObject& model = unit.Owner().CreateChild("Model");
  auto& animator = model.AddComponent<engine::anim::Animator>(SoldierAnimation::Controller());
  model.AddComponent<UnitView>(UnitView::Settings{.animationClipAttack = c.clip, .minAnimAttackScale = c.minScale});
  Frame(FRAME);

  unit.AttackAction()->Attack(false);
  // The multiplier is set while the event is handled, before any frame runs, so the attack state
  // starts at the right speed.
  EXPECT_FLOAT_EQ(animator.GetFloat(SoldierAnimation::ATTACK_MULTIPLIER), c.speed);
  Frame(FRAME);  // the trigger switches the state
  ASSERT_EQ(animator.GetCurrentStateInfo().name, "attack");
  RunFor(0.1f, FRAME);
  // Progress is a fraction of the state's own length, not of the clip length given to the view;
  // the speed scales how fast it grows.
  EXPECT_NEAR(animator.GetCurrentStateInfo().normalizedTime, c.speed * 0.1f / SoldierAnimation::ATTACK_LENGTH, 1e-3f);
}

// The expected speed is 1.2 · clip / reload, but at least the lowest speed. The first case gives
// 1.2 · 1 / 0.5 = 2.4; the third gives 1.2 · 0.5 / 1 = 0.6, so its floor of 1.5 applies.
INSTANTIATE_TEST_SUITE_P(Cases, AttackSpeedTest,
                         ::testing::Values(SpeedCase{1.0f, 1, 0.5, 2.4f},   // sped up to 1/1.2 of the reload
                                           SpeedCase{0.5f, 1, 2.0, 1.0f},   // 0.3 by the formula: the floor holds
                                           SpeedCase{0.5f, 1.5f, 1.0, 1.5f},
                                           SpeedCase{0.5f, 1, 0.0, 1.0f}));  // no reload: the floor, not infinity

class SoldierSkinTest : public PresentationFixture {};

TEST_F(SoldierSkinTest, ANewSkinShowsOnTheBodyOfThatSoldierOnly) {
  SoldierParts first = Soldier(0);
  // Of the same tier as the first, so both start with the same colour and a change leaking from
  // one to the other would show.
  SoldierParts second = Soldier(0, {3, 0, 0});
  auto chest = [](const SoldierParts& soldier) {
    return soldier.model->Find("Hips/Torso/Chest")->GetComponent<engine::render::MeshRenderer>();
  };
  const engine::Color tierColor = first.unit->Data()->Material->GetColor("_Color");
  EXPECT_EQ(chest(first)->SharedMaterial()->GetColor("_Color"), tierColor);

  auto red = std::make_shared<engine::render::Material>("Soldier");
  red->SetColor("_Color", {1, 0, 0, 1});
  // The skin is given to the unit, not to the renderers; the frame after it lets the change reach
  // the body.
  first.unit->SetMaterial(red);
  Frame(FRAME);
  EXPECT_EQ(chest(first)->SharedMaterial()->GetColor("_Color"), red->GetColor("_Color"));
  // Compares the material objects themselves: helmet and chest share one, so a skin change covers
  // both.
  EXPECT_EQ(first.model->Find("Hips/Torso/Head/Helmet")->GetComponent<engine::render::MeshRenderer>()->SharedMaterial(),
            chest(first)->SharedMaterial());
  EXPECT_EQ(chest(second)->SharedMaterial()->GetColor("_Color"), tierColor);
}

class SoldierModelTest : public ArmyFixture {};

TEST_F(SoldierModelTest, FollowsAnAnimatorAndASkinRendererThatReplaceTheFirstOnes) {
  engine::GameObject& model = scene.CreateObject("Model");
  auto* skinned = &model.AddComponent<SkinnedMeshRenderer>();
  BuildSoldierModel(model, SoldierLook::ForSkin(nullptr));
  auto* animator = &model.AddComponent<engine::anim::Animator>(SoldierAnimation::Controller());
  const engine::Transform& arm = model.Find("Hips/Torso/ArmRight")->GetTransform();
  const auto* chest = model.Find("Hips/Torso/Chest")->GetComponent<engine::render::MeshRenderer>();
  // Works out the pose the given animator calls for and compares the right arm with it. The
  // absolute value is needed because a quaternion and its negative are the same rotation; 0.9999
  // allows about 1.6 degrees. The animator is a parameter because the test replaces it later.
  auto posedAs = [&](const engine::anim::Animator& by) {
    const SoldierPose pose = SoldierAnimation::Sample(by.GetCurrentStateInfo(), by.GetInteger(SoldierAnimation::ATTACK_NUMBER));
    return std::abs(engine::Quaternion::Dot(arm.LocalRotation(), engine::Quaternion::Euler(pose.armRight))) > 0.9999f;
  };
  Frame(FRAME);
  EXPECT_TRUE(posedAs(*animator));
  // A copy, because `arm` refers to the live transform and will move on.
  const engine::Quaternion idle = arm.LocalRotation();

  animator->Destroy();
  skinned->Destroy();
  // The model goes through a frame with neither component before the replacements arrive, so it
  // cannot simply hold on to the first pair.
  Frame(FRAME);
  animator = &model.AddComponent<engine::anim::Animator>(SoldierAnimation::Controller());
  // Starts halfway through the attack, where the arm's pose differs clearly from the idle one.
  animator->Play(SoldierAnimation::ATTACK, 0.5f);
  auto red = std::make_shared<engine::render::Material>("Soldier");
  red->SetColor("_Color", {1, 0, 0, 1});
  model.AddComponent<SkinnedMeshRenderer>(red);
  Frame(FRAME);
  ASSERT_EQ(animator->GetCurrentStateInfo().name, SoldierAnimation::ATTACK);
  // Guards the next check: an arm left in its old pose must not pass for one that follows the new
  // animator.
  EXPECT_LT(std::abs(engine::Quaternion::Dot(arm.LocalRotation(), idle)), 0.9999f) << "no longer idling";
  EXPECT_TRUE(posedAs(*animator));
  ASSERT_TRUE(chest->SharedMaterial());
  EXPECT_EQ(chest->SharedMaterial()->GetColor("_Color"), red->GetColor("_Color"));
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace army_testing
