// Soldiers on a real voxel cube: the wake-up window, the shooting rhythm with the bonuses, upgrades
// taking effect, the switch to idling, turning to the hit, and the stats records' levels.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/army/tests/army_fixture.h"
#include "game/model/value_multiplier_bonuses.h"

namespace army_testing {
namespace {

constexpr float FRAME = 0.01f;
// Times are read once per frame, so each end of a measured interval can be late by up to a frame;
// the extra half covers rounding.
constexpr double TOLERANCE = 2.5 * FRAME;

class UnitTest : public ArmyFixture {};

TEST_F(UnitTest, WakesWithinItsWindowAndNeverShootsBefore) {
  AddCube(1e9);
  constexpr int COUNT = 12;
  // -1 marks a soldier that has not woken yet; only its first event replaces the mark.
  std::vector<double> firstHit(COUNT, -1);
  for (int i = 0; i < COUNT; ++i) {
    // Twelve steps of 30 degrees put the soldiers on a full circle of radius 8 around the origin.
    const float angle = static_cast<float>(i) * 30 * engine::DEG_TO_RAD;
    UserUnit& soldier = AddSoldier({8 * std::cos(angle), 0, 8 * std::sin(angle)}, Flat(1), Flat(1));
    // The index is copied into each handler, because the loop variable is gone by the time the
    // events are raised.
    soldier.AttackAction()->OnPreStartAttack().Subscribe([this, &firstHit, i] {
      if (firstHit[i] < 0) firstHit[i] = Now();
    });
  }
  RunFor(2.1f, FRAME);
  for (double hit : firstHit) {
    EXPECT_GE(hit, Unit::MIN_SLEEP_TIME);
    EXPECT_LE(hit, Unit::MAX_SLEEP_TIME + TOLERANCE);
  }
  // A wake-up time shared by all soldiers would make this spread close to zero.
  const auto [earliest, latest] = std::minmax_element(firstHit.begin(), firstHit.end());
  EXPECT_GT(*latest - *earliest, 0.3) << "each soldier draws its own wake-up time";
}

// One combination of bonuses with the soldier's base reload in seconds, before the speed bonus
// divides it.
struct RhythmCase {
  float speedBonus;
  float damageBonus;
  double reload;
};

class UnitRhythmTest : public ArmyFixture, public ::testing::WithParamInterface<RhythmCase> {};

TEST_P(UnitRhythmTest, HitsThenShotsEveryReloadOverTheSpeedBonus) {
  const RhythmCase c = GetParam();
  // The bonuses are static and not part of the soldier, so they are set before it is made and
  // apply to its very first hit.
  ValueMultiplierBonuses::SetSpeed(c.speedBonus);
  ValueMultiplierBonuses::SetDamage(c.damageBonus);
  VoxelCube& cube = AddCube(1e9);
  std::vector<double> hits;
  cube.OnVoxelDestroy().Subscribe([this, &hits](int, engine::Vector3) { hits.push_back(Now()); });
  UserUnit& soldier = AddSoldier({8, 0, 0}, Flat(10), Flat(c.reload));
  struct Shot {
    double time;
    double damage;
    float duration;
    bool withAnim;
  };
  std::vector<Shot> shots;
  soldier.AttackAction()->OnStartAttack().Subscribe([this, &shots](engine::Vector3, double damage, float duration, bool withAnim) {
    shots.push_back({Now(), damage, duration, withAnim});
  });

  RunFor(5.0f, FRAME);

  // A reload of 1 s with a speed bonus of 4 gives a hit every 0.25 s.
  const double interval = c.reload / c.speedBonus;
  ASSERT_GE(hits.size(), 4u);
  // The waking hit sits at index 0 of `hits` alone, so shot i belongs to hit i + 1 in the checks
  // below.
  ASSERT_EQ(shots.size(), hits.size() - 1) << "the waking hit comes without a shot event";
  // The same 0.4 s is expected in every case, even at speed 4: the speed bonus does not shorten
  // the start delay.
  EXPECT_NEAR(shots[0].time - hits[0], 0.4, TOLERANCE) << "the first shot waits the start delay";
  for (std::size_t i = 0; i < shots.size(); ++i) {
    // Hit and shot are raised within the same frame, so the two times are equal exactly and need
    // no tolerance.
    EXPECT_DOUBLE_EQ(shots[i].time, hits[i + 1]) << "every later hit brings its shot";
    EXPECT_DOUBLE_EQ(shots[i].damage, 10.0 * c.damageBonus);
    // The event carries the reload after the bonus, not the base one.
    EXPECT_FLOAT_EQ(shots[i].duration, static_cast<float>(interval));
    EXPECT_FALSE(shots[i].withAnim);
    // The first shot has no shot before it; its distance from the waking hit was checked above.
    if (i > 0) {
      EXPECT_NEAR(shots[i].time - shots[i - 1].time, interval, TOLERANCE);
    }
  }
  // The waking hit deals full damage as well: with a damage bonus of 3, five hits take 5 · 10 · 3
  // = 150 off the cube.
  EXPECT_NEAR(1e9 - cube.Health(), static_cast<double>(hits.size()) * 10.0 * c.damageBonus, 1e-3);
}

// The resulting intervals are 1, 0.5, 0.5 and 0.25 s.
INSTANTIATE_TEST_SUITE_P(Bonuses, UnitRhythmTest,
                         ::testing::Values(RhythmCase{1, 1, 1.0}, RhythmCase{2, 1, 1.0}, RhythmCase{1, 3, 0.5},
                                           RhythmCase{4, 2, 1.0}),
                         [](const ::testing::TestParamInfo<RhythmCase>& info) {
                           // Test names may not contain a dot, so the reload is written in whole
                           // milliseconds: the third case becomes "Speed1Damage3Reload500ms".
                           const RhythmCase& c = info.param;
                           return "Speed" + std::to_string(static_cast<int>(c.speedBonus)) + "Damage" +
                                  std::to_string(static_cast<int>(c.damageBonus)) + "Reload" +
                                  std::to_string(static_cast<int>(c.reload * 1000)) + "ms";
                         });

TEST_F(UnitTest, UpgradesTakeEffectAtTheNextShot) {
  VoxelCube& cube = AddCube(1e9);
  std::vector<double> damages;
  double before = cube.Health();
  // The damage of a hit is the drop in health since the previous voxel event, so `before` has to
  // move on with each one.
  cube.OnVoxelDestroy().Subscribe([&](int, engine::Vector3) {
    damages.push_back(before - cube.Health());
    before = cube.Health();
  });
  // Level 2 of these curves: damage 20, reload 0.5.
  UserUnit& soldier = AddSoldier({8, 0, 0}, {.Start = 10, .Koef = 1}, {.Start = 1, .Koef = -0.5});
  std::vector<double> shots;
  soldier.AttackAction()->OnStartAttack().Subscribe([&](engine::Vector3, double, float, bool) { shots.push_back(Now()); });
  while (shots.empty()) engine.Step(FRAME);

  // Both upgrades arrive right after the first shot, while its reload of 1 s is still counting
  // down.
  RaiseTo(Param("damage"), 2);
  RaiseTo(Param("speed"), 2);
  // Two hits have landed by now, the waking one and the first shot's, so index `hitsBefore` is the
  // first hit at the new level.
  const std::size_t hitsBefore = damages.size();
  // Enough for the old reload and two new ones: 1 + 0.5 + 0.5 = 2 s, which brings the count to
  // four shots.
  RunFor(2.1f, FRAME);

  ASSERT_GE(shots.size(), 4u);
  EXPECT_DOUBLE_EQ(damages[hitsBefore - 1], 10);
  EXPECT_DOUBLE_EQ(damages[hitsBefore], 20) << "damage is read at each hit";
  EXPECT_NEAR(shots[1] - shots[0], 1.0, TOLERANCE) << "the reload already counting is kept";
  EXPECT_NEAR(shots[2] - shots[1], 0.5, TOLERANCE);
  EXPECT_NEAR(shots[3] - shots[2], 0.5, TOLERANCE);
}

TEST_F(UnitTest, IdlesOnceTheCubeIsGoneWithOneStayEvent) {
  AddCube(5);  // the waking hit takes it
  struct Counts {
    int preAttack = 0, stay = 0, shots = 0;
  };
  // The counters are captured by reference, so each `Counts` must live as long as its soldier can
  // raise events.
  auto watch = [](UserUnit& soldier, Counts& counts) {
    soldier.AttackAction()->OnPreStartAttack().Subscribe([&counts] { ++counts.preAttack; });
    soldier.AttackAction()->OnStartAttack().Subscribe([&counts](engine::Vector3, double, float, bool) { ++counts.shots; });
    soldier.StayAction()->OnStay().Subscribe([&counts] { ++counts.stay; });
  };
  Counts fighter;
  UserUnit& first = AddSoldier({8, 0, 0}, Flat(10), Flat(1));
  watch(first, fighter);
  RunFor(4.0f, FRAME);
  // Confirms the cube is really gone, which the second half of the test relies on as well.
  EXPECT_EQ(scene.FindComponent<VoxelCube>(), nullptr);
  EXPECT_EQ(fighter.preAttack, 1);
  EXPECT_EQ(fighter.shots, 0) << "the cube died at the waking hit, before any shot";
  // The soldier stays idle for many frames, yet the event is raised on the switch only and not on
  // each check.
  EXPECT_EQ(fighter.stay, 1) << "idle from the next ready check on, announced once";
  EXPECT_FALSE(first.AttackAction()->IsEnabled());
  EXPECT_TRUE(first.StayAction()->IsEnabled());

  Counts latecomer;  // starts with no cube in the scene at all
  UserUnit& second = AddSoldier({0, 0, 8}, Flat(10), Flat(1));
  watch(second, latecomer);
  RunFor(4.0f, FRAME);
  // Without a target the attack action is not switched on at all, so even the waking event is
  // missing.
  EXPECT_EQ(latecomer.preAttack, 0);
  EXPECT_EQ(latecomer.stay, 1);
}

TEST_F(UnitTest, TurnsToTheHitThenByItsAuthoredYaw) {
  AddCube(1e9);
  struct Case {
    engine::Vector3 position;
    float angle;
  };
  // The yaws cover zero, a quarter turn and a negative angle, and the second position is raised by
  // 0.5 to show that height does not tilt the soldier.
  for (const Case& c : {Case{{8, 0, 0}, 0}, Case{{-3, 0.5f, 7}, 90}, Case{{0, 0, -8}, -45}}) {
    UserUnit& soldier = AddSoldier(c.position, Flat(1), Flat(1), c.angle);
    // The case is copied into the handler, since the loop's list no longer exists when the shots
    // are fired.
    soldier.AttackAction()->OnStartAttack().Subscribe([&soldier, c](engine::Vector3 target, double, float, bool) {
      // The direction to the hit is flattened onto the ground first; the authored yaw then turns
      // it about the up axis.
      const engine::Vector3 flat = engine::Vector3{target.x - c.position.x, 0, target.z - c.position.z}.Normalized();
      const engine::Vector3 expected = engine::Quaternion::AngleAxis(c.angle, engine::Vector3::Up()) * flat;
      const engine::Vector3 forward = soldier.GetTransform().Forward();
      EXPECT_NEAR(forward.x, expected.x, 1e-4f) << "angle " << c.angle;
      EXPECT_NEAR(forward.y, 0, 1e-4f);
      EXPECT_NEAR(forward.z, expected.z, 1e-4f);
    });
  }
  RunFor(3.0f, FRAME);
}

TEST_F(UnitTest, StatsRecordsTakeTheirLevelsFromWhereTheyShould) {
  UnitData record(UnitData::Definition{.damageSetting = {.Start = 10, .Koef = 1},
                                       .reloadSetting = {.Start = 2, .Koef = -0.25},
                                       .coinsMultiplier = 1.5f,
                                       .templateName = "Grunt",
                                       .scale = 1.4f});
  // The levels are health, damage and reload, in that order. A curve yields Start + Start · Koef ·
  // (level - 1): damage at level 2 is 10 + 10 · 1 · 1 = 20, reload at level 4 is 2 - 2 · 0.25 · 3
  // = 0.5.
  record.SetLevel(3, 2, 4);
  EXPECT_DOUBLE_EQ(record.Damage(), 20);
  EXPECT_DOUBLE_EQ(record.Reload(), 0.5);
  EXPECT_FLOAT_EQ(record.CoinsMultiplier(), 4.5f) << "the authored multiplier times the health level";
  // A single argument moves health and damage to the same level, so the coins become 1.5 · 2 = 3.
  record.SetLevel(2);
  EXPECT_DOUBLE_EQ(record.Damage(), 20);
  EXPECT_FLOAT_EQ(record.CoinsMultiplier(), 3.0f);

  const UnitData copy = UnitData::CopyOf(record);
  EXPECT_EQ(copy.TemplateName(), "Grunt");
  EXPECT_EQ(copy.GetLevelDamage(), 1) << "a copy is set up afresh";
  // Back at level 1, where a curve gives its plain Start value.
  EXPECT_DOUBLE_EQ(copy.Damage(), 10);
  EXPECT_FLOAT_EQ(copy.CoinsMultiplier(), 1.5f);
  EXPECT_FLOAT_EQ(copy.Scale, 1.0f) << "the scale is the template's, not copied";

  // The player's record follows the upgrade parameters instead of levels of its own: they are
  // raised after the copy is made, and the copy still reports them. The "speed" parameter drives
  // the reload level.
  UserUnitData player = UserUnitData::CopyOf(record);
  RaiseTo(Param("damage"), 3);
  RaiseTo(Param("speed"), 5);
  EXPECT_EQ(player.GetLevelHealth(), 0);
  EXPECT_EQ(player.GetLevelDamage(), 3);
  EXPECT_EQ(player.GetLevelReload(), 5);
  EXPECT_DOUBLE_EQ(player.Reload(), 0);  // 2 − 2·0.25·4
}

TEST(AttackActionTest, SwitchesOnlyOnChangeAndExtraShotsLeaveTheReload) {
  // Driven by hand without a scene: time passes for the action only through `Tick`.
  AttackAction action(std::make_shared<UnitData>(UnitData::Definition{.damageSetting = {.Start = 10}, .reloadSetting = {.Start = 1}}),
                      Unit::START_DELAY, 0);
  int preAttacks = 0;
  int shots = 0;
  action.OnPreStartAttack().Subscribe([&preAttacks] { ++preAttacks; });
  action.SetEnabled(true);
  // Repeating the current state must do nothing, or the waking event would be raised twice.
  action.SetEnabled(true);
  EXPECT_EQ(preAttacks, 1);
  EXPECT_FLOAT_EQ(action.LeftReload(), 0.4f);

  action.OnStartAttack().Subscribe([&shots](engine::Vector3, double, float, bool) { ++shots; });
  // `Attack` fires at once whatever the reload says, whereas `TryAttack` waits for it to run out.
  action.Attack(false);
  EXPECT_EQ(shots, 1);
  EXPECT_FLOAT_EQ(action.LeftReload(), 0.4f) << "an extra shot does not touch the reload";
  action.TryAttack();
  EXPECT_EQ(shots, 1) << "still reloading";
  // 0.5 s runs past the 0.4 s left. The next reload still starts at the full 1 s, so the 0.1 s of
  // overshoot is not carried over.
  action.Tick(0.5f);
  action.TryAttack();
  EXPECT_EQ(shots, 2);
  EXPECT_FLOAT_EQ(action.LeftReload(), 1.0f);

  action.SetEnabled(false);
  EXPECT_FLOAT_EQ(action.LeftReload(), 0.4f) << "switching off rearms the start delay";
  // Longer than the rearmed delay, so only the switched-off state can hold the shot back.
  action.Tick(1);
  action.TryAttack();
  EXPECT_EQ(shots, 2) << "switched off";
  EXPECT_EQ(preAttacks, 1);
}

}  // namespace
}  // namespace army_testing
