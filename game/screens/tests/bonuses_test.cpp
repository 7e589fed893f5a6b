// The bonus column in a small game scene with a stand-in stage: offers only while a video is
// available, a watched video's two-minute countdown, offers that leave, the column closing up,
// bonuses resumed from the stored time, the stage's end, and the layout in both screen shapes.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/event.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_root.h"
#include "framework/services/ads/service_ads.h"
#include "game/model/string_extensions.h"
#include "game/model/value_multiplier_bonuses.h"
#include "game/screens/bonuses_panel.h"
#include "game/screens/bonuses_template.h"
#include "game/screens/multiplier_bonus.h"
#include "game/screens/tests/screens_fixture.h"
#include "platform/ads/automatic_ad_presenter.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/analytics/recording_event_analytics.h"

namespace org::vandrel::corvath::testing {
namespace {

using framework::services::ads::ServiceAds;
using platform::ads::AdKind;
using platform::ads::ShowOutcome;
using Type = MultiplierBonusType;

// Stands in for the stage, which lives in a later library: only its end event.
class FakeStage final : public engine::Component {
 public:
  engine::Sink<> OnEnd() { return _onEnd.AsSink(); }
  void End() { _onEnd.Raise(); }

 private:
  engine::Event<> _onEnd;
};

const std::vector<std::pair<Type, const char*>> BUTTONS{
    {Type::Damage, BONUS_DAMAGE_BUTTON}, {Type::Coins, BONUS_COINS_BUTTON}, {Type::Speed, BONUS_SPEED_BUTTON}};

class BonusesTest : public ScreensFixture {
 protected:
  static constexpr const char* SCENE = "Bonuses";
  static constexpr float STEP = 0.125f;
  static constexpr float VIDEO_SECONDS = 1;

  BonusesTest() {
    RegisterBonusesTemplates(engine.GetTemplates());
    engine.Scenes().Register("Scenes/Bonuses.scene", [](engine::Scene& game) {
      engine::GameObject& canvas = game.CreateObject("Canvas");
      auto& root = canvas.AddComponent<engine::ui::UiRoot>();
      root.SetScaleMode(engine::ui::ScaleMode::SHRINK_TO_FIT);
      root.SetReferenceResolution({1080, 1920});
      auto& stage = game.CreateObject("Stage").AddComponent<FakeStage>();
      BuildBonusesPanel(canvas, stage.OnEnd());
    });
    platform::ads::AdNetworkSettings settings;
    settings.rewarded.loadLatency = 0;
    settings.rewarded.length = VIDEO_SECONDS;
    network = std::make_shared<platform::ads::SimulatedAdNetwork>(engine, settings,
                                                                   std::make_unique<platform::ads::AutomaticAdPresenter>());
    platform::ads::AdsSdk::Install(network);
    platform::analytics::EventAnalyticsSdk::Install(analytics);
  }
  static float Multiplier(Type type) {
    switch (type) {
      case Type::Damage: return ValueMultiplierBonuses::Damage();
      case Type::Coins: return ValueMultiplierBonuses::Coins();
      case Type::Speed: return ValueMultiplierBonuses::Speed();
    }
    return 0;
  }

  // One rewarded placement, loaded on the next frames.
  void EnableVideos() {
    framework::models::AdsData data;
    data.Reward = framework::models::AdData{.IsAvailable = true, .Ads = {{.Name = "bonus", .IdAndroid = "test/rewarded"}}};
    ServiceAds::Instance().Init(data, false);
  }
  void Store(Type type, int seconds) { engine.Store().SetInt(MultiplierBonus::SaveKeyOf(type), seconds); }
  std::optional<int> Stored(Type type) const {
    const std::string key = MultiplierBonus::SaveKeyOf(type);
    if (!owned->Store().HasKey(key)) return std::nullopt;
    return owned->Store().GetInt(key);
  }

  // Loads (or reloads) the scene and returns its column.
  BonusesPanel& Enter() {
    SceneLoader::LoadScene(SCENE);
    RunChange();
    auto* panel = engine.FindObjectOfType<BonusesPanel>();
    if (!panel) throw std::runtime_error("no bonuses panel in the scene");
    return *panel;
  }
  static MultiplierBonus& Bonus(const BonusesPanel& panel, Type type) {
    for (const auto& [kind, path] : BUTTONS)
      if (kind == type) return *panel.Owner().Find(path)->GetComponent<MultiplierBonus>();
    throw std::logic_error("no such bonus");
  }
  static engine::Vector2 At(const MultiplierBonus& bonus) {
    return bonus.Owner().GetComponent<engine::ui::RectTransform>()->AnchoredPosition();
  }
  static std::string TimerText(const MultiplierBonus& bonus) {
    return bonus.Owner().Find(BONUS_TIMER_TEXT)->GetComponent<engine::ui::Text>()->GetText();
  }
  static float TimerFill(const MultiplierBonus& bonus) {
    return bonus.Owner().Find(BONUS_TIMER_BAR)->GetComponent<engine::ui::Image>()->FillAmount();
  }
  // The countdown and bar instead of the call to watch; null when neither or both show.
  static std::optional<bool> ShowsCountdown(const MultiplierBonus& bonus) {
    const bool timer = bonus.Owner().FindChild("Timer")->ActiveSelf();
    const bool offer = bonus.Owner().FindChild("Offer")->ActiveSelf();
    if (timer == offer) return std::nullopt;
    return timer;
  }
  static bool Clickable(const MultiplierBonus& bonus) {
    return bonus.Owner().GetComponent<engine::ui::Button>()->IsInteractable();
  }

  void Seconds(float seconds) {
    for (float run = 0; run < seconds; run += STEP) Frame(STEP);
  }
  // Steps until `condition` holds; false when it still does not after `limit` seconds of frames.
  bool RunUntil(const std::function<bool()>& condition, float limit) {
    for (float run = 0; run < limit; run += STEP) {
      if (condition()) return true;
      Frame(STEP);
    }
    return condition();
  }
  // The next bonus to come on screen as an offer from now on; null when none comes within 30 s.
  MultiplierBonus* NextOffer(const BonusesPanel& panel) {
    std::vector<bool> wasShown;
    for (const auto& [type, path] : BUTTONS) wasShown.push_back(Bonus(panel, type).IsShow());
    MultiplierBonus* found = nullptr;
    RunUntil(
        [&] {
          for (std::size_t i = 0; i < BUTTONS.size() && !found; ++i) {
            MultiplierBonus& bonus = Bonus(panel, BUTTONS[i].first);
            if (bonus.IsShow() && !wasShown[i] && !bonus.IsActive()) found = &bonus;
            wasShown[i] = bonus.IsShow();
          }
          return found != nullptr;
        },
        30);
    return found;
  }
  double Now() { return engine.GetTime().TimeSinceStart(); }
  std::vector<std::string> RewardOrigins() const {
    std::vector<std::string> origins;
    for (const auto& event : analytics->Events())
      for (const auto& parameter : event.parameters)
        if (event.name == "ad_reward" && parameter.name == "from") origins.push_back(std::get<std::string>(parameter.value));
    return origins;
  }

  std::shared_ptr<platform::ads::SimulatedAdNetwork> network;
  std::shared_ptr<platform::analytics::RecordingEventAnalytics> analytics =
      std::make_shared<platform::analytics::RecordingEventAnalytics>();
};

// Damage and coins resume in slots 0 and 1; speed, the only hidden one, comes to slot 2, and only
// while a rewarded video is available.
class ThirdOfferTest : public BonusesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ThirdOfferTest, ComesAtSlotTwoOnlyWhileAVideoIsAvailable) {
  const bool withVideo = GetParam();
  if (withVideo) EnableVideos();
  Store(Type::Damage, 100);
  Store(Type::Coins, 100);
  BonusesPanel& panel = Enter();
  MultiplierBonus& damage = Bonus(panel, Type::Damage);
  MultiplierBonus& coins = Bonus(panel, Type::Coins);
  MultiplierBonus& speed = Bonus(panel, Type::Speed);
  EXPECT_EQ(At(damage), BonusesPanel::SlotPosition(0));
  EXPECT_EQ(At(coins), BonusesPanel::SlotPosition(1));
  EXPECT_EQ(TimerText(coins), "01:39");
  EXPECT_EQ(Multiplier(Type::Damage), DAMAGE_BONUS_FACTOR);
  EXPECT_EQ(Multiplier(Type::Coins), COINS_BONUS_FACTOR);
  EXPECT_FALSE(Clickable(damage));

  EXPECT_EQ(NextOffer(panel) == &speed, withVideo);
  if (!withVideo) {
    Seconds(20);
    EXPECT_FALSE(speed.IsShow());
    return;
  }
  Seconds(0.25f);
  EXPECT_EQ(At(speed), BonusesPanel::SlotPosition(2));
  EXPECT_TRUE(Clickable(speed));
  EXPECT_EQ(Multiplier(Type::Speed), 1) << "an offer is not a bonus";
  EXPECT_EQ(panel.VisibleBonuses(), (std::vector<MultiplierBonus*>{&damage, &coins, &speed}));
}

INSTANTIATE_TEST_SUITE_P(Videos, ThirdOfferTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Available" : "None"; });

TEST_F(BonusesTest, TheBonusesCaptionsFollowALanguageChangeAtOnce) {
  BonusesPanel& panel = Enter();
  EXPECT_EQ(Bonus(panel, Type::Speed).Owner().FindChild("Caption")->GetComponent<engine::ui::Text>()->GetText(), "SPEED");
  framework::services::ServiceLocalization::Instance().ChangeLanguage(framework::models::LanguageId::Russian);
  EXPECT_EQ(LatinLabels(), std::vector<std::string>{});
  EXPECT_EQ(Bonus(panel, Type::Speed).Owner().FindChild("Caption")->GetComponent<engine::ui::Text>()->GetText(), "ТЕМП");
}

TEST_F(BonusesTest, AWatchedVideoRunsTwoMinutesThenTheButtonLeavesAndTheMultiplierIsOneAgain) {
  EnableVideos();
  BonusesPanel& panel = Enter();
  MultiplierBonus* bonus = NextOffer(panel);
  ASSERT_NE(bonus, nullptr);
  Seconds(0.25f);
  Tap(panel.Owner(), bonus->Owner().Name());
  ASSERT_TRUE(RunUntil([&] { return bonus->IsActive(); }, 5));
  EXPECT_EQ(RewardOrigins(), std::vector<std::string>{bonus->SaveKey()});
  EXPECT_EQ(TimerText(*bonus), "02:00");
  EXPECT_EQ(TimerFill(*bonus), 1);
  EXPECT_EQ(Stored(bonus->Type()), MultiplierBonus::TIME);
  EXPECT_FALSE(Clickable(*bonus));
  Frame(STEP);
  EXPECT_EQ(ShowsCountdown(*bonus), true);

  // Every second shown, the multiplier held until the last one, then the slide out.
  std::vector<std::string> shown{TimerText(*bonus)};
  for (float run = 0; bonus->IsShow() && run < 130; run += STEP) {
    if (TimerText(*bonus) != shown.back()) shown.push_back(TimerText(*bonus));
    if (bonus->IsActive()) {
      ASSERT_EQ(Multiplier(bonus->Type()), 2) << shown.back();
    }
    Frame(STEP);
  }
  std::vector<std::string> expected;
  for (int left = MultiplierBonus::TIME; left >= 0; --left) expected.push_back(StringExtensions::SecondsToText(left));
  EXPECT_EQ(shown, expected);
  EXPECT_FALSE(bonus->IsShow());
  EXPECT_EQ(At(*bonus).x, MultiplierBonus::HIDE_X);
  EXPECT_EQ(TimerFill(*bonus), 0);
  EXPECT_EQ(Multiplier(bonus->Type()), 1);
  EXPECT_EQ(Stored(bonus->Type()), 0);
  Frame(STEP);
  EXPECT_EQ(ShowsCountdown(*bonus), false);
}

// Game time from an offer's arrival to its slide out: a video closed early ends it at once (the
// video itself pauses game time); one that fails to play reports nothing back, so the offer, no
// longer tappable, goes at its end like an untaken one.
TEST_F(BonusesTest, AnOfferLeavesWhenItsVideoIsNotWatchedOrAfterFifteenSecondsAndStoresNothing) {
  struct Case {
    const char* name;
    std::optional<ShowOutcome> video;  // none: not taken
    double leavesAfterAtLeast, leavesBefore;
  };
  const double offerEnd = MultiplierBonus::OFFER_SECONDS + MultiplierBonus::ANIMATION_DURATION;
  EnableVideos();
  BonusesPanel& panel = Enter();
  // A placement whose video failed to play stays unavailable, so that case comes last.
  for (const Case& c : {Case{"video closed early", ShowOutcome::CLOSED_EARLY, 0, 1},
                        Case{"not taken", std::nullopt, offerEnd, offerEnd + 0.5},
                        Case{"video failed to play", ShowOutcome::FAILED, offerEnd, offerEnd + 0.5}}) {
    SCOPED_TRACE(c.name);
    MultiplierBonus* bonus = NextOffer(panel);
    ASSERT_NE(bonus, nullptr);
    const double shownAt = Now();
    Seconds(0.25f);
    if (c.video) {
      network->ScriptNextShow(AdKind::REWARDED, *c.video);
      Tap(panel.Owner(), bonus->Owner().Name());
      EXPECT_FALSE(Clickable(*bonus));
    }
    ASSERT_TRUE(RunUntil([&] { return !bonus->IsShow(); }, 20));
    EXPECT_GE(Now() - shownAt, c.leavesAfterAtLeast);
    EXPECT_LT(Now() - shownAt, c.leavesBefore);
    EXPECT_EQ(At(*bonus).x, MultiplierBonus::HIDE_X);
    EXPECT_FALSE(bonus->IsActive());
    EXPECT_EQ(Multiplier(bonus->Type()), 1);
  }
  for (const auto& [type, path] : BUTTONS) EXPECT_EQ(Stored(type), std::nullopt) << path;
}

// Damage resumed in slot 0, two offers in slots 1 and 2: when the first offer ends, the second
// moves up to slot 1 and damage stays.
TEST_F(BonusesTest, TheColumnClosesUpWhenAButtonHasSlidOut) {
  EnableVideos();
  Store(Type::Damage, 100);
  BonusesPanel& panel = Enter();
  MultiplierBonus& damage = Bonus(panel, Type::Damage);
  MultiplierBonus* first = NextOffer(panel);
  ASSERT_NE(first, nullptr);
  MultiplierBonus* second = NextOffer(panel);
  ASSERT_NE(second, nullptr);
  Seconds(0.25f);
  EXPECT_EQ(At(damage), BonusesPanel::SlotPosition(0));
  EXPECT_EQ(At(*first), BonusesPanel::SlotPosition(1));
  EXPECT_EQ(At(*second), BonusesPanel::SlotPosition(2));

  ASSERT_TRUE(RunUntil([&] { return !first->IsShow(); }, MultiplierBonus::OFFER_SECONDS));
  ASSERT_TRUE(second->IsShow());
  Seconds(0.25f);
  EXPECT_EQ(At(*first).x, MultiplierBonus::HIDE_X);
  EXPECT_EQ(At(*second), BonusesPanel::SlotPosition(1));
  EXPECT_EQ(At(damage), BonusesPanel::SlotPosition(0));
  EXPECT_EQ(panel.VisibleBonuses(), (std::vector<MultiplierBonus*>{&damage, second}));
}

// The first countdown step runs as the column starts: one stored second ends the bonus at once,
// two leave one to run.
TEST_F(BonusesTest, AResumedBonusTakesItsFirstStepAtOnce) {
  struct Case {
    int stored;
    bool running;
    const char* text;
  };
  for (const Case& c : {Case{1, false, "00:00"}, Case{2, true, "00:01"}}) {
    SCOPED_TRACE(c.stored);
    Store(Type::Speed, c.stored);
    BonusesPanel& panel = Enter();  // less than a second of play
    MultiplierBonus& speed = Bonus(panel, Type::Speed);
    EXPECT_EQ(speed.IsShow(), c.running);
    EXPECT_EQ(TimerText(speed), c.text);
    EXPECT_EQ(Stored(Type::Speed), c.stored - 1);
    EXPECT_EQ(Multiplier(Type::Speed), c.running ? SPEED_BONUS_FACTOR : 1);
    const engine::Vector2 hidden{MultiplierBonus::HIDE_X, 0};
    EXPECT_EQ(At(speed), c.running ? BonusesPanel::SlotPosition(0) : hidden);
  }
}

TEST_F(BonusesTest, TheStageEndFreezesTheColumnAndTheReloadResumesFromTheStoredTime) {
  EnableVideos();
  Store(Type::Coins, 60);
  BonusesPanel& panel = Enter();
  MultiplierBonus* offer = NextOffer(panel);
  ASSERT_NE(offer, nullptr);
  Seconds(0.1f);  // mid-slide

  engine.FindObjectOfType<FakeStage>()->End();
  MultiplierBonus& coins = Bonus(panel, Type::Coins);
  const std::optional<int> stored = Stored(Type::Coins);
  ASSERT_TRUE(stored.has_value());
  const std::string text = TimerText(coins);
  const engine::Vector2 offerAt = At(*offer);
  std::vector<bool> shown;
  for (const auto& [type, path] : BUTTONS) shown.push_back(Bonus(panel, type).IsShow());
  Seconds(MultiplierBonus::OFFER_SECONDS + 5);
  EXPECT_EQ(Stored(Type::Coins), stored);
  EXPECT_EQ(TimerText(coins), text);
  EXPECT_EQ(Multiplier(Type::Coins), COINS_BONUS_FACTOR) << "the multiplier is left as it is";
  EXPECT_EQ(At(*offer), offerAt);
  EXPECT_FALSE(Clickable(*offer));
  for (std::size_t i = 0; i < BUTTONS.size(); ++i) EXPECT_EQ(Bonus(panel, BUTTONS[i].first).IsShow(), shown[i]) << BUTTONS[i].second;

  BonusesPanel& reloaded = Enter();
  MultiplierBonus& resumed = Bonus(reloaded, Type::Coins);
  EXPECT_TRUE(resumed.IsActive());
  EXPECT_EQ(resumed.LeftTime(), *stored - 1);
  EXPECT_EQ(TimerText(resumed), StringExtensions::SecondsToText(*stored - 1));
  EXPECT_EQ(At(resumed), BonusesPanel::SlotPosition(0));
  Seconds(1);
  EXPECT_EQ(Stored(Type::Coins), *stored - 2);
}

// Down the left edge, below the top bar and clear of the bottom half, in portrait and landscape;
// a hidden button lies wholly off screen.
TEST_F(BonusesTest, TheColumnHangsDownTheLeftEdgeInBothScreenShapes) {
  for (const engine::Vector2 screen : {engine::Vector2{720, 1280}, engine::Vector2{1280, 720}}) {
    SCOPED_TRACE(std::to_string(screen.x) + " x " + std::to_string(screen.y));
    engine.App().screenWidth = static_cast<int>(screen.x);
    engine.App().screenHeight = static_cast<int>(screen.y);
    Store(Type::Damage, 100);
    Store(Type::Coins, 100);
    BonusesPanel& panel = Enter();
    for (const auto& [type, path] : BUTTONS) {
      SCOPED_TRACE(path);
      const engine::Rect rect = Bonus(panel, type).Owner().GetComponent<engine::ui::RectTransform>()->ScreenRect();
      if (type == Type::Speed) {
        EXPECT_LE(rect.XMax(), 0);
        continue;
      }
      EXPECT_GT(rect.x, 0);
      EXPECT_LT(rect.x, 0.05f * screen.x);
      EXPECT_LT(rect.YMax(), 0.8f * screen.y);
      EXPECT_GT(rect.y, 0.5f * screen.y);
    }
  }
}

}  // namespace
}  // namespace org::vandrel::corvath::testing
