// The window's overlay: the banner strip, the full-screen panels and their close button, taps in
// scenes with and without an event system, and the overlay together with the network.

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_root.h"
#include "platform/ads/overlay_ad_presenter.h"
#include "platform/ads/tests/network_fixture.h"

namespace platform::ads {
namespace {

namespace ui = engine::ui;

// Drives the presenter directly, without a network. Beneath the overlay lies a game button that
// fills the screen, so a tap the overlay lets through shows up in gameClicks. The tests add the
// game's event system themselves where they want one.
class OverlayAdPresenterTest : public engine::testing::EngineFixture {
 protected:
  static constexpr float FRAME = 0.25f;

  OverlayAdPresenterTest() {
    // The game's screen under the overlay: one button over the whole screen, at the loader's order.
    engine::GameObject& canvas = scene.CreateObject("GameCanvas");
    canvas.AddComponent<ui::UiRoot>().SetSortOrder(1000);
    engine::GameObject& button = canvas.CreateChild("Button");
    auto& rect = button.AddComponent<ui::RectTransform>();
    // Anchors at opposite corners with no size delta stretch the button over its whole parent.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    button.AddComponent<ui::Image>();
    button.AddComponent<ui::Button>().OnClick().Subscribe([this] { ++gameClicks; });
  }

  AdOverlay& Overlay() { return *presenter->Overlay(); }
  void Show(FullScreenKind kind) {
    presenter->ShowFullScreen({.kind = kind, .length = 5}, [this](bool watched) { closes.push_back(watched); });
  }
  // Frames of FRAME seconds, the presenter told of each as the network tells it.
  void Run(float seconds) {
    // The small margin keeps float error from adding a frame; 2.5 s is ten frames of 0.25 s.
    for (float passed = 0; passed < seconds - 1e-4f; passed += FRAME) {
      presenter->Update(FRAME);
      Frame(FRAME);
    }
  }
  // Press and release each get a frame of their own, so a tap also moves the ad's clock on by 0.5
  // s.
  void Tap(engine::Vector2 position) {
    engine.GetInput().PushPointer({engine::PointerPhase::DOWN, position, 0});
    Run(FRAME);
    engine.GetInput().PushPointer({engine::PointerPhase::UP, position, 0});
    Run(FRAME);
  }
  // Read from the button's current rectangle, so the tests need not repeat the overlay's layout
  // numbers.
  engine::Vector2 CloseButtonCentre() {
    return Overlay().CloseButton()->Owner().GetComponent<ui::RectTransform>()->ScreenRect().Center();
  }

  // Built before the constructor's body runs, so the overlay exists before the game's canvas. As a
  // member of the derived class it is also destroyed before the base fixture, while the engine is
  // still there.
  std::unique_ptr<OverlayAdPresenter> presenter = std::make_unique<OverlayAdPresenter>(engine);
  std::vector<bool> closes;
  int gameClicks = 0;
};

TEST_F(OverlayAdPresenterTest, TheBannerIsAStripAcrossTheScreenAtItsEdge) {
  scene.CreateObject("EventSystem").AddComponent<ui::EventSystem>();
  struct Case {
    AdPosition position;
    engine::Rect expected;
  };
  // The screen is 1280 by 720 with y pointing up, so a 64-pixel strip at the top starts at 720 -
  // 64 = 656.
  for (const Case& c : {Case{AdPosition::TOP, {0, 656, 1280, 64}}, Case{AdPosition::BOTTOM, {0, 0, 1280, 64}}}) {
    SCOPED_TRACE(c.position == AdPosition::TOP ? "top" : "bottom");
    presenter->ShowBanner(c.position, 64);
    Run(FRAME);
    ASSERT_TRUE(Overlay().BannerStrip()->ActiveInHierarchy());
    EXPECT_EQ(Overlay().BannerStrip()->GetComponent<ui::RectTransform>()->ScreenRect(), c.expected);
    Tap(c.expected.Center());
    EXPECT_EQ(gameClicks, 0) << "the banner is above the game";
  }
  // The middle of the screen lies outside the bottom strip, which is still showing from the last
  // case.
  Tap({640, 360});
  EXPECT_EQ(gameClicks, 1) << "the rest of the screen is the game's";
  presenter->HideBanner();
  EXPECT_FALSE(Overlay().BannerStrip()->ActiveInHierarchy());
}

TEST_F(OverlayAdPresenterTest, AnInterstitialCanBeClosedAfterThreeSeconds) {
  Show(FullScreenKind::INTERSTITIAL);
  engine::GameObject* panel = Overlay().FullScreenPanel();
  Run(FRAME);
  EXPECT_TRUE(panel->ActiveInHierarchy());
  EXPECT_EQ(panel->GetComponent<ui::RectTransform>()->ScreenRect(), (engine::Rect{0, 0, 1280, 720}));
  // Together with the first frame this makes 2.75 s. The 0.25 s left is shown rounded up as 1 s,
  // and the next frame reaches the 3 s at which the button appears.
  Run(2.5f);
  EXPECT_FALSE(Overlay().CloseButton()->Owner().ActiveInHierarchy());
  EXPECT_EQ(Overlay().Countdown()->GetText(), "You can close this ad in 1 s");
  Run(FRAME);
  EXPECT_TRUE(Overlay().CloseButton()->Owner().ActiveInHierarchy());
  EXPECT_TRUE(closes.empty()) << "it waits for the viewer";

  EXPECT_TRUE(Overlay().CloseButton()->Click());
  EXPECT_EQ(closes, std::vector<bool>{true});
  EXPECT_FALSE(panel->ActiveInHierarchy());
  EXPECT_FALSE(Overlay().CloseButton()->Click()) << "closed once";
}

TEST_F(OverlayAdPresenterTest, ARewardedVideoCountsAsWatchedOnlyAfterItsCountdown) {
  struct Case {
    float closedAfter;
    const char* countdown;
    bool watched;
  };
  // Both videos last 5 s. Closed after 2 s, the countdown stands at 5 - 2 = 3 and the close counts
  // as unwatched; after 5 s it counts as watched. The second case reuses the same overlay, so it
  // also shows that the countdown starts over.
  for (const Case& c : {Case{2, "Reward in 3 s", false}, Case{5, "Reward earned", true}}) {
    SCOPED_TRACE(c.closedAfter);
    closes.clear();
    Show(FullScreenKind::REWARDED);
    EXPECT_TRUE(Overlay().CloseButton()->Owner().ActiveInHierarchy()) << "closable from the start";
    EXPECT_EQ(Overlay().Countdown()->GetText(), "Reward in 5 s");
    Run(c.closedAfter);
    EXPECT_EQ(Overlay().Countdown()->GetText(), c.countdown);
    Overlay().CloseButton()->Click();
    EXPECT_EQ(closes, std::vector<bool>{c.watched});
  }
}

TEST_F(OverlayAdPresenterTest, TheCloseButtonTakesTapsWithOrWithoutTheGamesEventSystem) {
  // The case without an event system has to come first, as the one created in the second pass
  // stays in the scene.
  for (const bool gameHasOne : {false, true}) {
    SCOPED_TRACE(gameHasOne ? "the game's event system" : "none in the scene");
    closes.clear();
    if (gameHasOne) scene.CreateObject("EventSystem").AddComponent<ui::EventSystem>();
    Show(FullScreenKind::REWARDED);
    Run(FRAME);
    // The overlay switches on its own event system only when the game has none, so there is one to
    // take the taps in either case.
    EXPECT_EQ(Overlay().OwnEventSystem()->Owner().ActiveSelf(), !gameHasOne);
    Tap({640, 360});
    EXPECT_TRUE(closes.empty()) << "the panel swallows the tap";
    Tap(CloseButtonCentre());
    // Only 1.25 s have passed by now, one frame and two taps, so the 5 s video counts as
    // unwatched.
    EXPECT_EQ(closes, std::vector<bool>{false});
    EXPECT_FALSE(Overlay().OwnEventSystem()->Owner().ActiveSelf()) << "only while an ad is up";
  }
  EXPECT_EQ(gameClicks, 0);
  EXPECT_TRUE(errors.empty());
}

TEST_F(OverlayAdPresenterTest, TheOverlayOutlastsSceneLoadsAndGoesWithItsPresenter) {
  engine.Scenes().Register("Scenes/Other.scene", [](engine::Scene&) {});
  // A SINGLE load replaces the test's scene, game canvas included; the lookup below confirms it is
  // gone before the overlay is checked.
  engine.Scenes().LoadSceneAsync("Other", engine::LoadMode::SINGLE);
  Run(FRAME);
  ASSERT_EQ(engine.Scenes().GetSceneByName("Test"), nullptr);
  ASSERT_NE(presenter->Overlay(), nullptr);
  presenter->ShowBanner(AdPosition::BOTTOM, 64);
  EXPECT_TRUE(Overlay().BannerStrip()->ActiveInHierarchy());

  // A handle can still be asked once its object is gone, where a plain pointer would dangle. The
  // frame after the reset lets the destruction take effect.
  engine::Handle<AdOverlay> overlay(presenter->Overlay());
  presenter.reset();
  Frame(FRAME);
  EXPECT_FALSE(overlay);
}

// The overlay on the network: the paused game, the viewer's close and the events that follow.
class OverlayOnNetworkTest : public engine::testing::EngineFixture {};

// Follows one video through the real network and overlay: load, show, countdown, the viewer's
// click, then the events. The network owns the presenter, so the plain reference to it holds only
// while the network lives.
TEST_F(OverlayOnNetworkTest, AVideoClosedAfterItsCountdownEarnsTheReward) {
  auto owned = std::make_unique<OverlayAdPresenter>(engine);
  OverlayAdPresenter& presenter = *owned;
  SimulatedAdNetwork network(engine, testing::QuietSettings(), std::move(owned));
  std::shared_ptr<RewardedAd> ad = network.CreateRewardedAd("unit");
  std::vector<std::string> events;
  ad->OnUserEarnedReward().Subscribe([&events](const Reward&) { events.push_back("reward"); });
  ad->OnAdClosed().Subscribe([&events](const AdEventArgs&) { events.push_back("closed"); });
  ad->LoadAd({});
  // The quiet settings resolve a load after 1 s, so this single frame is enough to have the ad
  // ready for Show().
  Frame(1);
  ad->Show();
  for (int i = 0; i < 25; ++i) Frame(0.25f);  // 5 s after the opening frame, and one more
  // The loop covers 25 × 0.25 = 6.25 s, longer than the 4 s video, yet the game stays paused:
  // running out the countdown earns the reward but does not close the ad. The countdown moves on
  // although scaled time stands still, since the presenter is fed unscaled time.
  EXPECT_EQ(engine.GetTime().TimeScale(), 0) << "nobody has closed it";
  EXPECT_EQ(presenter.Overlay()->Countdown()->GetText(), "Reward earned");

  presenter.Overlay()->CloseButton()->Click();
  EXPECT_TRUE(events.empty()) << "the events come on the next frame";
  // The frame after the click delivers the reward before the closed event, and the game's time
  // runs again by its end.
  Frame(0.25f);
  EXPECT_EQ(events, (std::vector<std::string>{"reward", "closed"}));
  EXPECT_EQ(engine.GetTime().TimeScale(), 1);
}

}  // namespace
}  // namespace platform::ads
