// The ring by "army" level: how many soldiers, which tier in each slot, where they stand and
// where they look; what a rebuild keeps; and the extra soldier that joins at a player level.

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "game/army/players_spawner.h"
#include "game/army/tests/army_fixture.h"
#include "game/army/user_unit_spawner.h"

namespace army_testing {
namespace {

constexpr float RADIUS = 8;

class PlayersSpawnerTest : public ArmyFixture {
 protected:
  PlayersSpawnerTest() {
    // The templates build nothing, as these tests look only at the soldiers' names and transforms.
    for (const char* name : {"Tier0", "Tier1", "Tier2"})
      engine.GetTemplates().Register(name, [](engine::GameObject&) {});
  }

  // Leaves Init to the test, which picks the radius and the moment the ring is first built.
  PlayersSpawner& AddSpawner(std::vector<std::string> templates = {"Tier0", "Tier1", "Tier2"}) {
    return scene.CreateObject("Army").AddComponent<PlayersSpawner>(PlayersSpawner::Settings{std::move(templates)});
  }

  // The template name in each slot, "" for an empty one.
  static std::vector<std::string> Tiers(const PlayersSpawner& spawner) {
    std::vector<std::string> names;
    // Empty slots are kept as "", so the list has one entry per slot and an index is a slot
    // number.
    for (int i = 0; i < PlayersSpawner::MAX_UNITS_COUNT; ++i)
      names.push_back(spawner.Player(i) ? spawner.Player(i)->Name() : "");
    return names;
  }
  // Spells out runs of equal names: {1, "Tier1"}, {14, "Tier0"} becomes one "Tier1" and fourteen
  // "Tier0". The counts must add up to 15 to match Tiers.
  static std::vector<std::string> Expected(std::initializer_list<std::pair<int, const char*>> runs) {
    std::vector<std::string> names;
    for (const auto& [count, name] : runs) names.insert(names.end(), static_cast<std::size_t>(count), name);
    return names;
  }
};

TEST_F(PlayersSpawnerTest, FollowsTheArmyLevelSlotBySlotAndTierByTier) {
  PlayersSpawner& spawner = AddSpawner();
  spawner.Init(RADIUS);
  struct Case {
    int level;
    std::vector<std::string> tiers;
  };
  // Fifteen levels fill the ring with a tier, and the next fifteen replace it from slot 0 on.
  // Level 17 is 15 + 2, so slots 0 and 1 hold Tier1. The levels must ascend, because RaiseTo can't
  // lower one.
  const std::vector<Case> cases = {
      {1, Expected({{1, "Tier0"}, {14, ""}})},
      {2, Expected({{2, "Tier0"}, {13, ""}})},
      {15, Expected({{15, "Tier0"}})},
      {16, Expected({{1, "Tier1"}, {14, "Tier0"}})},
      {17, Expected({{2, "Tier1"}, {13, "Tier0"}})},
      {30, Expected({{15, "Tier1"}})},
      {31, Expected({{1, "Tier2"}, {14, "Tier1"}})},
      {46, Expected({{1, "Tier2"}, {14, "Tier2"}})},  // no tier above the last template
  };
  for (const Case& c : cases) {
    RaiseTo(Param("army"), c.level);  // each purchase rebuilds the ring
    EXPECT_EQ(Tiers(spawner), c.tiers) << "army level " << c.level;
  }
}

TEST_F(PlayersSpawnerTest, PlacesTheRingAtTheRadiusFacingTheMiddle) {
  PlayersSpawner& spawner = AddSpawner();
  spawner.Init(RADIUS);
  engine::GameObject& first = *spawner.Player(0);
  EXPECT_NEAR(first.GetTransform().Position().x, RADIUS, 1e-5f) << "level 1: one soldier at angle 0";
  EXPECT_NEAR(first.GetTransform().Position().z, 0, 1e-5f);
  EXPECT_EQ(first.Parent(), &spawner.Owner());

  RaiseTo(Param("army"), 15);
  for (int i = 0; i < PlayersSpawner::MAX_UNITS_COUNT; ++i) {
    const engine::Transform& soldier = spawner.Player(i)->GetTransform();
    // Fifteen slots share the circle, 360 / 15 = 24 degrees apart, turning from +x towards +z.
    const float angle = 24.0f * static_cast<float>(i) * engine::DEG_TO_RAD;
    const engine::Vector3 position = soldier.Position();
    EXPECT_NEAR(position.x, RADIUS * std::cos(angle), 1e-4f) << "slot " << i;
    EXPECT_NEAR(position.y, 0, 1e-4f);
    EXPECT_NEAR(position.z, RADIUS * std::sin(angle), 1e-4f);
    const engine::Vector3 forward = soldier.Forward();
    // The spawner stands at the origin, so the way to the middle is the reversed position.
    const engine::Vector3 inward = (-position).Normalized();
    EXPECT_NEAR(forward.x, inward.x, 1e-4f) << "slot " << i;
    EXPECT_NEAR(forward.z, inward.z, 1e-4f);
  }
}

TEST_F(PlayersSpawnerTest, ARebuildKeepsTheSoldiersThatHoldTheirTemplate) {
  PlayersSpawner& spawner = AddSpawner();
  spawner.Init(RADIUS);
  RaiseTo(Param("army"), 15);
  std::vector<engine::Handle<engine::GameObject>> before;
  // Handles rather than pointers, so a soldier destroyed later reads as empty.
  for (int i = 0; i < PlayersSpawner::MAX_UNITS_COUNT; ++i) before.emplace_back(spawner.Player(i));
  // A soldier that has wandered off and turned away is put back.
  before[3]->GetTransform().SetPosition({1, 2, 3});
  before[3]->GetTransform().SetEulerAngles({0, 10, 0});

  // Called by hand with the level unchanged: no soldier may be replaced, only put back in place.
  spawner.Refresh2();
  for (int i = 0; i < PlayersSpawner::MAX_UNITS_COUNT; ++i) EXPECT_EQ(spawner.Player(i), before[i].Get()) << "slot " << i;
  // Slot 3 stands at 3 * 24 = 72 degrees.
  const float angle = 72 * engine::DEG_TO_RAD;
  EXPECT_NEAR(before[3]->GetTransform().Position().x, RADIUS * std::cos(angle), 1e-4f);
  // Facing the middle reverses the direction of the slot, so forward x is about -0.31.
  EXPECT_NEAR(before[3]->GetTransform().Forward().x, -std::cos(angle), 1e-4f);

  Param("army").IncLevel();  // 16: slot 0 moves up a tier, nobody else changes
  Frame();
  EXPECT_FALSE(before[0]) << "the old slot-0 soldier is destroyed";
  EXPECT_EQ(spawner.Player(0)->Name(), "Tier1");
  EXPECT_NEAR(spawner.Player(0)->GetTransform().Position().x, RADIUS, 1e-4f);
  for (int i = 1; i < PlayersSpawner::MAX_UNITS_COUNT; ++i) EXPECT_EQ(spawner.Player(i), before[i].Get()) << "slot " << i;

  Param("army").Reset();  // level 1: the slots above are left where they are
  for (int i = 1; i < PlayersSpawner::MAX_UNITS_COUNT; ++i) EXPECT_EQ(spawner.Player(i), before[i].Get()) << "slot " << i;
  EXPECT_EQ(spawner.Player(0)->Name(), "Tier0");
}

TEST_F(PlayersSpawnerTest, WithOneTemplateHigherLevelsChangeNothingAndDestroyedSpawnersStopListening) {
  PlayersSpawner& single = AddSpawner({"Tier0"});
  single.Init(RADIUS);
  RaiseTo(Param("army"), 15);
  engine::Handle<engine::GameObject> firstSoldier(single.Player(0));
  // Level 31 would bring in a third tier, but the only template is already the highest.
  RaiseTo(Param("army"), 31);
  EXPECT_EQ(single.Player(0), firstSoldier.Get());
  // Counting children also catches a spare soldier that was created without taking a slot.
  EXPECT_EQ(single.Owner().ChildCount(), 15u);

  single.Owner().Destroy();
  Frame();
  // The parameter outlives the spawner, so a subscription left behind would call into a destroyed
  // component here.
  EXPECT_NO_FATAL_FAILURE(Param("army").IncLevel());  // no rebuild on a destroyed spawner
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(PlayersSpawnerTest, ExtraSoldierJoinsAtItsPlayerLevelForGood) {
  using org::vandrel::pellmoor::controllers::UserDataController;
  engine::GameObject& soldier = scene.CreateObject("Extra");
  engine::GameObject& labels = scene.CreateObject("Labels");
  auto& number = labels.CreateChild("Number").AddComponent<engine::ui::Text>();
  auto& caption = labels.CreateChild("Caption").AddComponent<engine::ui::Text>();
  engine::GameObject& spot = scene.CreateObject("ExtraSpot");
  spot.GetTransform().SetPosition({0, 0, -12});
  // The soldier, both labels and the joining level are handed over; the spawner's own object marks
  // where the soldier will stand.
  spot.AddComponent<UserUnitSpawner>(UserUnitSpawner::Settings{.unit = &soldier, .levelNumberText = &number, .levelText = &caption, .level = 5});
  UserDataController& user = UserDataController::Instance();
  while (user.Level() < 4) user.IncLevel();

  // The spawner acts on its first frame: one level short of 5, it hides the soldier and shows the
  // labels with the level needed.
  Frame();
  EXPECT_FALSE(soldier.ActiveSelf());
  EXPECT_TRUE(number.Owner().ActiveSelf());
  EXPECT_TRUE(caption.Owner().ActiveSelf());
  EXPECT_EQ(number.GetText(), "5");

  user.IncLevel();  // 5
  // No frame runs in between: the soldier joins within the IncLevel call itself.
  EXPECT_TRUE(soldier.ActiveSelf());
  // The soldier was created elsewhere and is moved to the spawner's spot on joining.
  EXPECT_EQ(soldier.GetTransform().Position(), (engine::Vector3{0, 0, -12}));
  EXPECT_FALSE(number.Owner().ActiveSelf());
  EXPECT_FALSE(caption.Owner().ActiveSelf());

  // Switched off by hand, so a spawner still reacting at level 6 would give itself away by
  // switching it on again.
  soldier.SetActive(false);
  user.IncLevel();
  EXPECT_FALSE(soldier.ActiveSelf()) << "no longer listening";
}

}  // namespace
}  // namespace army_testing
