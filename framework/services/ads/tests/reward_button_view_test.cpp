// The reward button: greyed out while its placement has nothing loaded, a click shows the video
// under the "UnknownPlace_" origin, and the outcome reaches its owner's callbacks.

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/opacity_group.h"
#include "framework/services/ads/reward_button_view.h"
#include "framework/services/ads/tests/ads_fixture.h"

namespace org::vandrel::framework::services::ads::testing {
namespace {

using LogType = Log::LogType;

// Puts a reward button on a scene object and follows it from the loading of its placement to the
// callbacks of its owner. The constructor initialises the service with placements A and B, so
// their loads are already under way when a test body starts. A button made before Settle has to
// learn of the load through a notification, while one made after it has to read the current state
// in its own Init. Clicks go through the engine's button, so a greyed out view refuses them as it
// would for a player.
class RewardButtonViewTest : public AdsFixture {
 protected:
  RewardButtonViewTest() {
    models::AdsData data;
    data.Reward = Rewards({Placement("A"), Placement("B")});
    // The reward event is sent by a named show only together with the interstitial restart.
    data.Insterstitial = Interstitial(/*startDelay=*/0, /*delayBetweenAds=*/30, /*rewardIsRestartDelay=*/true);
    Service().Init(data, false);
  }

  // The button and the group are added first, so they are already on the object when the view is
  // added.
  RewardButtonView& MakeButton(const std::string& objectName, bool withGroup = true) {
    engine::GameObject& object = scene.CreateObject(objectName);
    object.AddComponent<engine::ui::Button>();
    if (withGroup) object.AddComponent<engine::ui::OpacityGroup>();
    return object.AddComponent<RewardButtonView>();
  }
  // Also checks that the opacity agrees with the button: 1 when it can be clicked, 0.5 when it
  // cannot. It reads the group without a null check, so it is only for buttons made with one.
  static bool IsEnabled(const RewardButtonView& view) {
    const auto* button = view.Owner().GetComponent<engine::ui::Button>();
    const auto* group = view.Owner().GetComponent<engine::ui::OpacityGroup>();
    const bool interactable = button->Interactable();
    EXPECT_EQ(group->Alpha(), interactable ? 1.0f : 0.5f);
    return interactable;
  }
  static bool Click(RewardButtonView& view) { return view.Owner().GetComponent<engine::ui::Button>()->Click(); }

  Outcome outcome;
};

TEST_F(RewardButtonViewTest, GreysOutWhileItsPlacementHasNoVideo) {
  RewardButtonView& view = MakeButton("Reward");
  view.Init("A", outcome.OnComplete(), outcome.OnFail());
  EXPECT_FALSE(IsEnabled(view)) << "nothing loaded yet";

  Settle();
  EXPECT_TRUE(IsEnabled(view));

  ASSERT_TRUE(Click(view));
  // Stops in the very frame in which the video closes, 40 frames at the latest. Running on would
  // let the next video load and enable the button again before the check below.
  for (int i = 0; i < 40 && outcome.completed == 0; ++i) Frame(FRAME);
  ASSERT_EQ(outcome.completed, 1);
  EXPECT_EQ(outcome.failed, 0);
  EXPECT_FALSE(IsEnabled(view)) << "closed, the next video is loading";

  Settle();
  EXPECT_TRUE(IsEnabled(view));
}

TEST_F(RewardButtonViewTest, IgnoresOtherPlacements) {
  Settle();
  RewardButtonView& view = MakeButton("Reward");
  view.Init("A", outcome.OnComplete(), outcome.OnFail());
  ASSERT_TRUE(IsEnabled(view));

  Service().ShowVideoRewarded("B", "", nullptr, nullptr);
  // Checked in each frame, because a button that reacted to B would be greyed out only until B has
  // reloaded, and a single check at the end could miss it.
  for (int i = 0; i < 40; ++i) {
    Frame(FRAME);
    ASSERT_TRUE(IsEnabled(view)) << "frame " << i;
  }
}

TEST_F(RewardButtonViewTest, EmptyPlacementStaysGreyedOut) {
  RewardButtonView& view = MakeButton("Reward");
  view.Init("", outcome.OnComplete(), outcome.OnFail());
  Settle();
  EXPECT_FALSE(IsEnabled(view));
  EXPECT_FALSE(Click(view));
}

TEST_F(RewardButtonViewTest, ClickReportsItsPlacementAsTheOrigin) {
  Settle();
  RewardButtonView& view = MakeButton("Reward");
  view.Init("B", outcome.OnComplete(), outcome.OnFail());
  ASSERT_TRUE(Click(view));
  // The origin is the fixed prefix followed by the placement, here "UnknownPlace_" and "B".
  EXPECT_EQ(EventOrigins("ad_reward"), std::vector<std::string>{"UnknownPlace_B"});
  EXPECT_TRUE(Logged(LogType::SUCCESS, "VideoRewardAdHelper.Show show 'B'"));
}

TEST_F(RewardButtonViewTest, WithoutAGroupItLogsAndStillSwitches) {
  RewardButtonView& view = MakeButton("Plain", /*withGroup=*/false);
  view.Init("A", outcome.OnComplete(), outcome.OnFail());
  EXPECT_EQ(CountLogged(LogType::ERROR, "RewardButtonView.ChangeStateEnabled canvasGroup is null for 'Plain'"), 1);
  EXPECT_FALSE(view.Owner().GetComponent<engine::ui::Button>()->Interactable());

  Settle();
  // The first line came from the view's Init and the second from the load of A. B loads as well
  // during Settle, so a count of 2 also shows that its notification is ignored.
  EXPECT_EQ(CountLogged(LogType::ERROR, "RewardButtonView.ChangeStateEnabled canvasGroup is null for 'Plain'"), 2);
  EXPECT_TRUE(view.Owner().GetComponent<engine::ui::Button>()->Interactable());
}

TEST_F(RewardButtonViewTest, DestroyedButtonHearsNothingMore) {
  Settle();
  RewardButtonView& view = MakeButton("Reward");
  view.Init("A", outcome.OnComplete(), outcome.OnFail());
  ASSERT_TRUE(Click(view));
  // The object goes away while its video is still running, so the close finds no owner to call
  // back.
  view.Owner().Destroy();
  for (int i = 0; i < 40; ++i) Frame(FRAME);

  EXPECT_EQ(outcome.completed + outcome.failed, 0);
  EXPECT_TRUE(Service().IsRewardAvailable("A")) << "the service went on without it";
}

}  // namespace
}  // namespace org::vandrel::framework::services::ads::testing
