// A menu on its own: the end of the show and hide animations, a menu without animator, and the
// registration with the Updater when a hide ends and a show starts in the same frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/menus/tests/menu_fixture.h"

namespace org::vandrel::framework::template_::game::menus::testing {
namespace {

using Journal = std::vector<std::string>;

// Shows itself again as soon as its hide ends, and may then destroy itself in that same frame.
struct BounceMenu final : JournalMenu {
  BounceMenu() : JournalMenu("Bounce") {}
  bool destroyAfterBounce = false;

 protected:
  void HideComplete() override {
    JournalMenu::HideComplete();
    Show();
    if (destroyAfterBounce) Owner().Destroy();
  }
};

class BaseMenuTest : public MenuFixture {
 protected:
  template <class T>
  T& MakeMenu(bool animated) {
    engine::GameObject& object = scene.CreateObject("Menu");
    // The animator first: outside a template a component wakes as it is added, and the menu looks
    // for its animator when it wakes.
    if (animated) animator = &object.AddComponent<engine::anim::Animator>(MakeMenuAnimatorController());
    T& menu = object.AddComponent<T>();
    menu.Init();
    return menu;
  }
  // Frames until the journal grows by `entry`; the normalised time the animator had reached by the
  // end of the frame before, or -1 when it never came.
  float FrameOfEntry(const std::string& entry, int limit = 10) {
    float before = -1;
    for (int i = 0; i < limit; ++i) {
      const std::size_t count = entries.size();
      Frame(FRAME);
      for (std::size_t k = count; k < entries.size(); ++k)
        if (entries[k] == entry) return before;
      before = animator->GetCurrentStateInfo().normalizedTime;
    }
    return -1;
  }

  engine::anim::Animator* animator = nullptr;
};

TEST_F(BaseMenuTest, ShowAndHideEndInTheFrameAfterTheirStateHasPlayedOnce) {
  TopLink& menu = MakeMenu<TopLink>(true);
  EXPECT_FALSE(menu.Owner().ActiveSelf());

  menu.Show();
  EXPECT_TRUE(menu.IsShow());
  EXPECT_TRUE(menu.Owner().ActiveSelf());
  EXPECT_EQ(FrameOfEntry("Top.ShowComplete"), 1.0f);
  EXPECT_FALSE(animator->Enabled());

  menu.Hide();
  EXPECT_FALSE(menu.IsShow());
  EXPECT_TRUE(animator->Enabled());
  Frame(FRAME);
  EXPECT_TRUE(menu.Owner().ActiveSelf());  // until the hide has played
  EXPECT_EQ(FrameOfEntry("Top.HideComplete"), 1.0f);
  EXPECT_FALSE(menu.Owner().ActiveSelf());
  EXPECT_TRUE(animator->Enabled());

  EXPECT_EQ(entries, (Journal{"Top.ShowStart", "Top.ShowComplete", "Top.HideStart", "Top.HideComplete"}));
  EXPECT_EQ(Logged(Log::LogType::DEBUG), Journal{"end show Menu "});
  EXPECT_EQ(Logged(Log::LogType::SUCCESS), Journal{"end hide Menu "});

  // Unregistered once it has ended.
  const int ticks = menu.ticks;
  Run(3);
  EXPECT_EQ(menu.ticks, ticks);
}

TEST_F(BaseMenuTest, EachAnimationWaitsForItsOwnState) {
  TopLink& menu = MakeMenu<TopLink>(true);
  menu.Show();
  Frame(FRAME);
  // While showing, a finished "hide" state means nothing.
  animator->ResetTrigger(MENU_SHOW_STATE);
  animator->Play(MENU_HIDE_STATE, 2.0f);
  Run(3);
  EXPECT_EQ(entries, Journal{"Top.ShowStart"});
  animator->Play(MENU_SHOW_STATE, 0.5f);
  EXPECT_EQ(FrameOfEntry("Top.ShowComplete"), 1.0f);

  // While hiding, a finished "show" state means nothing.
  menu.Hide();
  Frame(FRAME);
  animator->ResetTrigger(MENU_HIDE_STATE);
  animator->Play(MENU_SHOW_STATE, 2.0f);
  Run(3);
  EXPECT_TRUE(menu.Owner().ActiveSelf());
  EXPECT_EQ(entries.back(), "Top.HideStart");
}

TEST_F(BaseMenuTest, WithoutAnimatorEachChangeEndsWithinTheCallAndNothingTicks) {
  TopLink& menu = MakeMenu<TopLink>(false);
  menu.Show();
  menu.Show();  // shown already: nothing
  EXPECT_EQ(entries, (Journal{"Top.ShowStart", "Top.ShowComplete"}));
  Run(2);
  menu.Hide();
  menu.Hide();
  EXPECT_EQ(entries, (Journal{"Top.ShowStart", "Top.ShowComplete", "Top.HideStart", "Top.HideComplete"}));
  EXPECT_FALSE(menu.Owner().ActiveSelf());
  Run(2);
  EXPECT_EQ(menu.ticks, 0);
}

TEST_F(BaseMenuTest, AShowStartedInTheFrameAHideEndsTicksOnceAndLeavesNoEntryBehind) {
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyed in that frame" : "kept");
    entries.clear();
    BounceMenu& menu = MakeMenu<BounceMenu>(true);
    menu.destroyAfterBounce = destroy;
    menu.Show();
    ASSERT_NE(FrameOfEntry("Bounce.ShowComplete"), -1.0f);
    menu.Hide();
    ASSERT_NE(FrameOfEntry("Bounce.HideComplete"), -1.0f);
    // A freed menu left in the Updater's list would be called here (and caught by the sanitizer).
    Run(6);
    if (destroy) continue;
    EXPECT_EQ(entries, (Journal{"Bounce.ShowStart", "Bounce.ShowComplete", "Bounce.HideStart", "Bounce.HideComplete",
                                "Bounce.ShowStart", "Bounce.ShowComplete"}));
    const int ticks = menu.ticks;
    Run(3);
    EXPECT_EQ(menu.ticks, ticks);
    menu.Owner().Destroy();
    Run(1);
  }
}

TEST_F(BaseMenuTest, AnAnimatedMenuWithoutUpdaterIsReported) {
  Updater::Instance()->Owner().Destroy();
  Frame(FRAME);
  TopLink& menu = MakeMenu<TopLink>(true);
  menu.Show();
  EXPECT_EQ(Logged(Log::LogType::ERROR), Journal{"BaseMenu.Show no Updater to watch the animation of Menu"});
}

}  // namespace
}  // namespace org::vandrel::framework::template_::game::menus::testing
