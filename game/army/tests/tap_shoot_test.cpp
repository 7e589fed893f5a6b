// Taps: pooled markers shown for 0.2 s under the finger, and the chosen soldier's extra shot that
// deals no damage and keeps its rhythm.

#include <vector>

#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_root.h"
#include "framework/core/updater.h"
#include "game/army/army_templates.h"
#include "game/army/tap_shoot.h"
#include "game/army/tests/army_fixture.h"

namespace army_testing {
namespace {

constexpr float FRAME = 0.01f;

class TapShootTest : public ArmyFixture {
 protected:
  TapShootTest() {
    scene.CreateObject("Dispatcher").AddComponent<org::vandrel::framework::Updater>();
    scene.CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();
    engine::Result<ArmyTemplates> templates = RegisterArmyTemplates(engine);
    EXPECT_TRUE(templates.Ok()) << templates.Error();
  }

  // A screen-wide tap area under a root of scale factor 2, firing with `unit`.
  TapShoot& AddTapArea(Unit* unit) {
    auto& root = scene.CreateObject("Canvas").AddComponent<engine::ui::UiRoot>();
    root.SetScaleFactor(2);
    engine::GameObject& area = root.Owner().CreateChild("TapArea");
    auto& rect = area.AddComponent<engine::ui::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    area.AddComponent<engine::ui::Image>().SetColor(engine::Color::Clear());
    TapShoot& tap = area.AddComponent<TapShoot>(TapShoot::Settings{.unit = unit, .tapMarkerTemplate = ArmyTemplates::TAP_MARKER_TEMPLATE});
    // A frame passes before the area is handed out, and the tests read its marker pool right
    // after.
    Frame(FRAME);
    return tap;
  }

  // The release is pushed after the frame, so no frame has run with it on return: the caller sees
  // the state just after the press.
  void Tap(engine::Vector2 pixels, int id = 0) {
    engine.GetInput().PushPointer({engine::PointerPhase::DOWN, pixels, id});
    Frame(FRAME);
    engine.GetInput().PushPointer({engine::PointerPhase::UP, pixels, id});
  }

  // Hidden markers are asked for too and then filtered by their own active flag, which leaves the
  // idle pooled ones out.
  static std::vector<TapView*> ShownMarkers(const TapShoot& tap) {
    std::vector<TapView*> shown;
    for (TapView* marker : tap.Owner().GetComponentsInChildren<TapView>(true))
      if (marker->Owner().ActiveSelf()) shown.push_back(marker);
    return shown;
  }
};

TEST_F(TapShootTest, MarkersComeFromAPoolOfThreeAndShowUnderTheFinger) {
  TapShoot& tap = AddTapArea(nullptr);
  EXPECT_EQ(tap.Owner().ChildCount(), 3u);
  EXPECT_EQ(tap.IdleMarkerCount(), 3u);

  // Three taps take three frames, 0.03 s, so the first marker is still showing when the last one
  // appears.
  Tap({200, 300});
  Tap({400, 100}, 1);
  Tap({640, 360}, 2);
  EXPECT_EQ(tap.Owner().ChildCount(), 3u) << "three quick taps use the pooled markers";
  std::vector<TapView*> shown = ShownMarkers(tap);
  ASSERT_EQ(shown.size(), 3u);
  // With a scale factor of 2, the pixels (200, 300) become (100, 150).
  EXPECT_EQ(shown[0]->Owner().GetComponent<engine::ui::RectTransform>()->AnchoredPosition(), (engine::Vector2{100, 150}))
      << "screen pixels over the root's scale factor";

  Tap({10, 10}, 3);
  EXPECT_EQ(tap.Owner().ChildCount(), 4u) << "a fourth tap within the show makes a fourth marker";
  EXPECT_EQ(ShownMarkers(tap).size(), 4u);

  // Longer than the 0.2 s show, so every marker has gone back. The extra one joins the pool, which
  // now holds four.
  RunFor(0.3f, FRAME);
  EXPECT_TRUE(ShownMarkers(tap).empty());
  EXPECT_EQ(tap.IdleMarkerCount(), 4u);
  EXPECT_TRUE(errors.empty());
}

TEST_F(TapShootTest, AMarkerShowsForTwoTenthsOfASecond) {
  TapShoot& tap = AddTapArea(nullptr);
  Tap({200, 300});
  const double shownAt = Now();
  // The loop below gives up after a second, so a marker that stays shown fails the test instead of
  // hanging it.
  ASSERT_EQ(ShownMarkers(tap).size(), 1u);
  while (!ShownMarkers(tap).empty() && Now() < shownAt + 1) Frame(FRAME);
  // Hiding is noticed only at the end of a frame, hence the two frames allowed above; the small
  // allowance below is for rounding in the summed time.
  EXPECT_GE(Now() - shownAt, TapView::SHOW_TIME - 1e-4);
  EXPECT_LE(Now() - shownAt, TapView::SHOW_TIME + 2 * FRAME);
  EXPECT_EQ(tap.IdleMarkerCount(), 3u);
}

TEST_F(TapShootTest, ATapIsAnExtraShotWithoutDamageOrDelay) {
  // Health far beyond what a few hits of 10 can take, so the cube outlasts the test.
  VoxelCube& cube = AddCube(1e9);
  int hits = 0;
  cube.OnVoxelDestroy().Subscribe([&hits](int, engine::Vector3) { ++hits; });
  UserUnit& soldier = AddSoldier({8, 0, 0}, Flat(10), Flat(1));
  struct Shot {
    double time;
    engine::Vector3 target;
  };
  std::vector<Shot> shots;
  soldier.AttackAction()->OnStartAttack().Subscribe([this, &shots](engine::Vector3 target, double, float, bool) {
    shots.push_back({Now(), target});
  });
  AddTapArea(&soldier);
  while (shots.size() < 2) Frame(FRAME);
  // The second automatic shot is the reference: its time and target, and the hits and health as
  // they stand before the tap.
  const Shot last = shots.back();
  const int hitsBefore = hits;
  const double health = cube.Health();

  // The tap lands about 0.3 s into a reload of one second, so a third shot at this point can only
  // be the tap's.
  RunFor(0.3f, FRAME);
  Tap({200, 300});
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_EQ(shots[2].target, last.target) << "at the soldier's current target";
  EXPECT_EQ(hits, hitsBefore);
  EXPECT_EQ(cube.Health(), health);

  while (shots.size() < 4) Frame(FRAME);
  // Measured from the second automatic shot to the third. A tap that restarted the reload would
  // make this about 1.3 s, far outside the tolerance of 0.025 s.
  EXPECT_NEAR(shots[3].time - last.time, 1.0, 2.5 * FRAME) << "the next automatic shot is not delayed";
  EXPECT_EQ(hits, hitsBefore + 1);
}

}  // namespace
}  // namespace army_testing
