// The upgrade panel on a UI root: buying with coins, the four looks of a button, the click lock
// of the video state, levels bought with videos, the farm button's minutes, prices and times that
// fit in every language, the layout in both screen shapes, and buttons that are gone.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/text/font_atlas.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_layout.h"
#include "framework/services/ads/service_ads.h"
#include "game/model/game_config.h"
#include "game/model/params_controller.h"
#include "game/model/string_extensions.h"
#include "game/model/text_with_format.h"
#include "game/model/unit_texts.h"
#include "game/screens/params_menu.h"
#include "game/screens/params_menu_template.h"
#include "game/screens/tests/screens_fixture.h"
#include "platform/ads/automatic_ad_presenter.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/analytics/recording_event_analytics.h"

namespace org::vandrel::corvath::testing {
namespace {

using framework::services::ads::ServiceAds;
using pellmoor::controllers::IncCoinsType;
using platform::ads::AdKind;
using platform::ads::ShowOutcome;

// In seconds. WatchVideo turns it into frames, and with FRAME at 1/60 s that is about 60 of them.
constexpr float VIDEO_LENGTH = 1;

// POW with a factor of 2 doubles the price per level, starting from startPrice at level 1: damage
// costs 500 at level 1 and 1000 at level 2. A maxLevel of 0 does not cap the parameter; the tests
// raise damage and speed past level 1 with it.
ParamSetting Setting(const char* name, const char* title, int maxLevel, double startPrice) {
  const ValueSetting price{.Start = startPrice, .Koef = 2, .IncreaseType = IncreaseType::POW};
  return ParamSetting(name, title, maxLevel, "", price);
}

// Prices double with each level: army 100 (highest level 3), damage 500, speed 1000, farm 2000,
// earning 100000.
ParamsSettings Settings() {
  // "earning" has to stay last, because the test of the button states drops it with pop_back.
  return {{Setting("army", "Army", 3, 100), Setting("damage", "Damage", 0, 500), Setting("speed", "Speed", 0, 1000),
           Setting("farm_offline", "Offline", 47, 2000), Setting("earning", "Earning", 0, 100000)}};
}

// All that a player can tell about a button's state, compared as one value, so that a wrong tint,
// indicator or click state fails the same check.
struct Look {
  engine::Color tint;
  std::string indicator;  // the one indicator shown; "none" or "several" otherwise
  bool clickable;
  friend bool operator==(const Look&, const Look&) = default;
};
// GoogleTest finds this by argument-dependent lookup and prints a failed comparison with it;
// without it the report would be a dump of bytes.
void PrintTo(const Look& look, std::ostream* os) {
  *os << "{tint " << look.tint.r << "," << look.tint.g << "," << look.tint.b << ", " << look.indicator
      << (look.clickable ? ", clickable}" : ", not clickable}");
}

// COINS and SHORT show the same coin price; the tint and the click state tell them apart.
const Look COINS{PARAM_ACTIVE_COLOR, PARAM_PRICE_COINS, true};
const Look SHORT{PARAM_PASSIVE_COLOR, PARAM_PRICE_COINS, false};
const Look VIDEO{PARAM_REWARD_COLOR, PARAM_PRICE_VIDEO, true};
// Shares its tint and click state with SHORT, so only the indicator separates "highest level" from
// "not enough coins".
const Look MAX{PARAM_PASSIVE_COLOR, PARAM_PRICE_MAX, false};

// The constructor installs the ad network, analytics and configuration, but builds no panel and
// loads no video. Each test calls BuildPanel first, with its own settings if it needs them, and
// calls VideosArrive only when rewarded videos should become available.
class ParamsMenuTest : public ScreensFixture {
 protected:
  ParamsMenuTest() {
    platform::ads::AdNetworkSettings settings;
    // With no latency a video is ready within the two frames that VideosArrive runs.
    settings.rewarded.loadLatency = 0;
    settings.rewarded.length = VIDEO_LENGTH;
    network = std::make_shared<platform::ads::SimulatedAdNetwork>(
        engine, settings, std::make_unique<platform::ads::AutomaticAdPresenter>());
    platform::ads::AdsSdk::Install(network);
    // The member's initializer has run before this constructor body, so the recorder already
    // exists here.
    platform::analytics::EventAnalyticsSdk::Install(analytics);
    auto config = std::make_shared<GameConfigData>();
    // The fraction is deliberate: at a higher level it makes cutting to whole minutes give another
    // result than rounding would.
    config->Offline = {.Start = 30.3, .Koef = 1, .IncreaseType = IncreaseType::KOEF};
    GameConfig::SetData(config);
    RegisterParamsMenuTemplates(engine.GetTemplates());
  }
  // The configuration outlives the engine; the next test finds the empty one again.

  // The panel on a root laid out as the game's menus are, its buttons started.
  void BuildPanel(const ParamsSettings& settings = Settings()) {
    // The parameters must be registered before the panel exists, since its buttons look them up by
    // name when they start.
    ParamsController::Instance().Init(settings);
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    auto& root = canvas.AddComponent<engine::ui::UiRoot>();
    root.SetReferenceResolution({1080, 1920});
    root.SetScaleMode(engine::ui::ScaleMode::SHRINK_TO_FIT);
    menu = engine.GetTemplates().Instantiate(PARAMS_MENU_TEMPLATE, &canvas);
    // Throws instead of asserting: a fatal assertion would only leave this helper, and the test
    // would go on with a null menu.
    if (!menu || !menu->GetComponent<ParamsMenu>()) throw std::runtime_error("no panel");
    // One frame starts the buttons and lays the panel out; taps need the screen rectangles this
    // produces.
    Frame(FRAME);
  }
  // Rewarded videos from now on: one placement, loaded on the next frames.
  void VideosArrive() {
    const framework::models::AdData reward{.IsAvailable = true,
                                           .Ads = {{.Name = "param_video", .IdAndroid = "test/rewarded"}}};
    ServiceAds::Instance().Init({.Reward = reward}, false);
    Run(2);
    // A failed assertion in a helper marks the test as failed but returns only from the helper.
    ASSERT_TRUE(ServiceAds::Instance().IsAnyRewardAvailable());
  }
  void SetCoins(double coins) {
    UserDataController& user = UserDataController::Instance();
    // ChangeCoins takes a difference, so the target is turned into one: going from 600 to 500
    // passes -100.
    user.ChangeCoins(coins - user.Coins(), IncCoinsType::NONE, {});
  }
  // Takes two frames, one for the press and one for the release, which count towards the click
  // lock.
  void TapButton(const char* path) { Tap(*menu, path); }
  // Frames until the video on screen has closed and its outcome arrived.
  void WatchVideo() {
    ASSERT_TRUE(network->FullScreenShowing());
    // About 60 frames for the video and 10 to spare, which cover rounding in the division and the
    // delivery of the outcome.
    Run(static_cast<int>(VIDEO_LENGTH / FRAME) + 10);
    ASSERT_FALSE(network->FullScreenShowing());
  }

  // The name must be one of those given to BuildPanel, as the result is dereferenced unchecked.
  static ParamData& Param(const char* name) { return *ParamsController::Instance().GetParam(name); }
  engine::GameObject& Button(const char* path) const { return *menu->Find(path); }
  std::string TextAt(const char* button, const std::string& part) const {
    return Button(button).Find(part)->GetComponent<engine::ui::Text>()->GetText();
  }
  // Reads the state from the button's own objects rather than from the parameter, so it checks
  // what was really drawn. Two active indicators give "several", which no expected look contains,
  // so a forgotten hide fails the comparison.
  Look LookOf(const char* path) const {
    engine::GameObject& button = Button(path);
    std::vector<std::string> shown;
    for (const char* indicator : {PARAM_PRICE_COINS, PARAM_PRICE_VIDEO, PARAM_PRICE_MAX})
      if (button.Find(indicator)->ActiveSelf()) shown.emplace_back(indicator);
    return {button.GetComponent<engine::ui::Image>()->GetColor(),
            shown.empty() ? "none" : shown.size() > 1 ? "several" : shown.front(),
            button.GetComponent<engine::ui::Button>()->Interactable()};
  }

  std::shared_ptr<platform::ads::SimulatedAdNetwork> network;
  std::shared_ptr<platform::analytics::RecordingEventAnalytics> analytics =
      std::make_shared<platform::analytics::RecordingEventAnalytics>();
  // Set by BuildPanel and owned by the scene; it must not be used after the panel has been
  // destroyed.
  engine::GameObject* menu = nullptr;
};

TEST_F(ParamsMenuTest, TitlesLevelsAndIndicatorsFollowALanguageChangeAtOnce) {
  BuildPanel();
  // No frame runs between this call and the first checks, so the labels have to change during the
  // call itself.
  framework::services::ServiceLocalization::Instance().ChangeLanguage(framework::models::LanguageId::Russian);
  EXPECT_EQ(TextAt(PARAMS_ARMY_BUTTON, PARAM_TITLE), "Армия");
  EXPECT_EQ(TextAt(PARAMS_FARM_OFFLINE_BUTTON, PARAM_TITLE), "Офлайн");
  EXPECT_EQ(TextAt(PARAMS_DAMAGE_BUTTON, PARAM_LEVEL), "ур.1");
  // The highest-level and video indicators are hidden in this state, yet their texts must be
  // translated too, as they can be shown later without another language change.
  EXPECT_EQ(TextAt(PARAMS_DAMAGE_BUTTON, PARAM_PRICE_MAX), "МАКС.");
  EXPECT_EQ(TextAt(PARAMS_DAMAGE_BUTTON, std::string(PARAM_PRICE_VIDEO) + "/Label"), "СМОТРЕТЬ");
  EXPECT_EQ(TextAt(PARAMS_SPEED_BUTTON, PARAM_PRICE), "1.00 тыс.");
  EXPECT_EQ(TextAt(PARAMS_FARM_OFFLINE_BUTTON, PARAM_VALUE), "30м");
  // A level bought later shows in the language of the moment.
  SetCoins(500);
  TapButton(PARAMS_DAMAGE_BUTTON);
  EXPECT_EQ(TextAt(PARAMS_DAMAGE_BUTTON, PARAM_LEVEL), "ур.2");
  EXPECT_EQ(TextAt(PARAMS_DAMAGE_BUTTON, PARAM_PRICE), "1.00 тыс.");
  Param("farm_offline").IncLevel();
  Param("farm_offline").IncLevel();
  EXPECT_EQ(TextAt(PARAMS_FARM_OFFLINE_BUTTON, PARAM_VALUE), "1ч 30м");
  // Covers everything since the fixture cleared the log, including the start of the panel.
  EXPECT_EQ(Logged(Log::LogType::ERROR), std::vector<std::string>{});
}

// The boundary case: 500 coins against a price of 500 must count as enough.
TEST_F(ParamsMenuTest, CoinsEqualToThePriceBuyOneLevelAndLeaveNone) {
  BuildPanel();
  SetCoins(500);
  ASSERT_EQ(LookOf(PARAMS_DAMAGE_BUTTON), COINS);
  EXPECT_EQ(TextAt(PARAMS_DAMAGE_BUTTON, PARAM_TITLE), "Damage");
  EXPECT_EQ(TextAt(PARAMS_DAMAGE_BUTTON, PARAM_LEVEL), "lvl.1");
  // A price below a thousand has no unit, but the space before the unit stays.
  EXPECT_EQ(TextAt(PARAMS_DAMAGE_BUTTON, PARAM_PRICE), "500 ");

  TapButton(PARAMS_DAMAGE_BUTTON);
  EXPECT_EQ(UserDataController::Instance().Coins(), 0);
  EXPECT_EQ(Param("damage").Level(), 2);
  EXPECT_EQ(TextAt(PARAMS_DAMAGE_BUTTON, PARAM_LEVEL), "lvl.2");
  EXPECT_EQ(TextAt(PARAMS_DAMAGE_BUTTON, PARAM_PRICE), "1.00 K");
  // No coins are left against the new price of 1000, and no video is loaded, so neither way to buy
  // is open.
  EXPECT_EQ(LookOf(PARAMS_DAMAGE_BUTTON), SHORT);
  // The coin change redraws the other buttons too.
  EXPECT_EQ(LookOf(PARAMS_ARMY_BUTTON), SHORT);
  EXPECT_EQ(Param("army").Level(), 1);
}

TEST_F(ParamsMenuTest, EachStateHasItsTintIndicatorAndClickability) {
  // No "earning" in the registry: its button finds no parameter and shows nothing.
  ParamsSettings settings = Settings();
  // Removes "earning", the last setting in the list.
  settings.Settings.pop_back();
  BuildPanel(settings);
  const std::vector<std::string> errors = Logged(Log::LogType::ERROR);
  EXPECT_NE(std::find(errors.begin(), errors.end(), "ParamsController.GetParam Fail find param with name'earning'"),
            errors.end());
  // Two raises take army from level 1 to its highest, 3. Its price there would be 100 * 2 * 2 =
  // 400, less than the 500 coins set below, so the case also shows that the highest level wins
  // over being able to pay.
  Param("army").IncLevel();
  Param("army").IncLevel();
  SetCoins(500);

  struct Case {
    const char* path;
    bool videos;
    Look look;
  };
  // The cases without videos come first, since nothing here takes videos away once they have
  // arrived. With videos, damage still expects COINS: a price that can be paid goes before a
  // video, and only speed at 1000 and farm at 2000 switch.
  const std::vector<Case> cases = {
      {PARAMS_ARMY_BUTTON, false, MAX},     {PARAMS_DAMAGE_BUTTON, false, COINS}, {PARAMS_SPEED_BUTTON, false, SHORT},
      {PARAMS_EARNING_BUTTON, false, {PARAM_PASSIVE_COLOR, "none", true}},
      {PARAMS_ARMY_BUTTON, true, MAX},      {PARAMS_DAMAGE_BUTTON, true, COINS},  {PARAMS_SPEED_BUTTON, true, VIDEO},
      {PARAMS_FARM_OFFLINE_BUTTON, true, VIDEO},
  };
  for (const Case& c : cases) {
    if (c.videos && !ServiceAds::Instance().IsAnyRewardAvailable()) VideosArrive();
    SCOPED_TRACE(std::string(c.path) + (c.videos ? " with videos" : " without videos"));
    EXPECT_EQ(LookOf(c.path), c.look);
    // Tapping a working button would spend coins or open a video and spoil the state for the later
    // cases. The button without a parameter is clickable but shows nothing, so it is tapped as
    // well.
    if (c.look.clickable && c.look.indicator != "none") continue;
    // A tap on a button that cannot act changes nothing.
    TapButton(c.path);
    EXPECT_EQ(UserDataController::Instance().Coins(), 500);
    EXPECT_EQ(Param("army").Level(), 3);
    EXPECT_FALSE(network->FullScreenShowing());
  }
}

TEST_F(ParamsMenuTest, EnteringTheVideoStateLocksClicksForHalfASecond) {
  BuildPanel();
  SetCoins(500);
  VideosArrive();
  // At most a few frames have passed since the button entered this state, far fewer than the 30
  // that make half a second.
  ASSERT_EQ(LookOf(PARAMS_SPEED_BUTTON), VIDEO);
  TapButton(PARAMS_SPEED_BUTTON);
  EXPECT_FALSE(network->FullScreenShowing());

  // With the two frames of the tap above, 32 frames or about 0.53 s have passed, just beyond the
  // lock.
  Run(30);
  // Coins that change while the button stays in the video state do not lock it again.
  SetCoins(600);
  // 600 coins are still short of the price of 1000, so the state has not changed. Had the coin
  // change restarted the lock, this tap would be lost.
  TapButton(PARAMS_SPEED_BUTTON);
  WatchVideo();
  // Exactly one event: the tap made during the lock must not have reported anything.
  ASSERT_EQ(analytics->Events().size(), 1u);
  EXPECT_EQ(analytics->Events()[0].name, "ad_reward");
  EXPECT_EQ(std::get<std::string>(analytics->Events()[0].parameters.at(0).value), "ParamButton_speed");

  // A second tap right after a purchase, meant for the coins state, does not start a video.
  Run(30);
  SetCoins(500);
  // Spends all 500 coins. The next level costs 1000 and a video is loaded, so the purchase itself
  // moves the button from the coins state into the video state and starts the lock.
  TapButton(PARAMS_DAMAGE_BUTTON);
  ASSERT_EQ(Param("damage").Level(), 2);
  ASSERT_EQ(LookOf(PARAMS_DAMAGE_BUTTON), VIDEO);
  TapButton(PARAMS_DAMAGE_BUTTON);
  EXPECT_FALSE(network->FullScreenShowing());
}

// 300 coins stay below the speed price, 1000 at first and 2000 after a raise, so the button is in
// the video state for each round. The levels go 1 to 2, stay at 2 after the early close, then
// reach 3, which also shows that an abandoned video does not block the next one.
TEST_F(ParamsMenuTest, AWatchedVideoRaisesOneLevelForNoCoinsAndAnyOtherEndOnlyRedraws) {
  BuildPanel();
  SetCoins(300);
  VideosArrive();
  struct Case {
    ShowOutcome outcome;
    int levelsGained;
  };
  for (const Case& c : {Case{ShowOutcome::COMPLETED, 1}, Case{ShowOutcome::CLOSED_EARLY, 0},
                        Case{ShowOutcome::COMPLETED, 1}}) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    Run(40);  // a fresh video, and the lock over
    ASSERT_EQ(LookOf(PARAMS_SPEED_BUTTON), VIDEO);
    // Read anew in each round, because the levels gained earlier are kept.
    const int level = Param("speed").Level();
    // Applies to the next show, so it must come before the tap that opens the video.
    network->ScriptNextShow(AdKind::REWARDED, c.outcome);
    TapButton(PARAMS_SPEED_BUTTON);
    WatchVideo();
    EXPECT_EQ(Param("speed").Level(), level + c.levelsGained);
    EXPECT_EQ(TextAt(PARAMS_SPEED_BUTTON, PARAM_LEVEL), "lvl." + std::to_string(level + c.levelsGained));
    EXPECT_EQ(UserDataController::Instance().Coins(), 300);
  }
}

TEST_F(ParamsMenuTest, TheFarmButtonAloneShowsTheOfflineMinutesOfItsLevel) {
  BuildPanel();
  // 30.3 minutes at level 1, 30.3 more each level, cut to whole minutes.
  EXPECT_EQ(TextAt(PARAMS_FARM_OFFLINE_BUTTON, PARAM_VALUE), "30m");
  // Two raises make level 3: 3 * 30.3 = 90.9 minutes, cut to 90 and shown as 1h 30m. Rounding
  // would give 91.
  Param("farm_offline").IncLevel();
  Param("farm_offline").IncLevel();
  EXPECT_EQ(TextAt(PARAMS_FARM_OFFLINE_BUTTON, PARAM_VALUE), "1h 30m");
  EXPECT_EQ(TextAt(PARAMS_FARM_OFFLINE_BUTTON, PARAM_LEVEL), "lvl.3");
  // The other buttons have no such label at all, not merely a hidden one.
  for (const char* path : {PARAMS_ARMY_BUTTON, PARAMS_DAMAGE_BUTTON, PARAMS_SPEED_BUTTON, PARAMS_EARNING_BUTTON})
    EXPECT_EQ(Button(path).Find(PARAM_VALUE), nullptr) << path;
}

TEST_F(ParamsMenuTest, InEveryLanguageTheWidestPricesAndFarmTimeFitTheirLabelsOnOneLine) {
  BuildPanel();
  std::string error;
  using engine::text::FontAtlas;
  // Loaded here to measure glyphs, so the test can check the fit without drawing anything.
  const std::unique_ptr<FontAtlas> font = FontAtlas::Load(FontAtlas::DEFAULT_REGULAR, FontAtlas::DEFAULT_BOLD, error);
  ASSERT_NE(font, nullptr) << error;
  // The price's box leaves the coin beside it clear.
  const auto screenRect = [&](const std::string& part) {
    return Button(PARAMS_FARM_OFFLINE_BUTTON).Find(part)->GetComponent<engine::ui::RectTransform>()->ScreenRect();
  };
  EXPECT_GE(screenRect(PARAM_PRICE).x, screenRect(std::string(PARAM_PRICE_COINS) + "/Coin").XMax());
  // Lays the text out in the label's own rectangle, takes the bounds of all glyphs, and accepts
  // them if they are less than one line high and do not stick out to the left or right.
  const auto fits = [&](const char* part, const std::string& text) {
    const engine::ui::Text& label = *Button(PARAMS_FARM_OFFLINE_BUTTON).Find(part)->GetComponent<engine::ui::Text>();
    const engine::Rect rect = label.GetRectTransform()->GetRect();
    const std::vector<engine::text::GlyphQuad> glyphs = engine::text::LayoutText(
        *font, engine::text::ParseRichText(text, label.GetColor(), false), label.FontSize(), label.Alignment(), rect);
    // A word that does not fit would start a second line, a line height lower.
    const float lineHeight = font->LineHeight() * label.FontSize() / FontAtlas::BAKE_SIZE;
    // The bounds start inverted, each at the opposite edge of the box, so that glyphs inside the
    // box replace them. An empty text leaves them so and counts as fitting.
    float lowest = rect.YMax(), highest = rect.y, left = rect.XMax(), right = rect.x;
    for (const engine::text::GlyphQuad& glyph : glyphs) {
      lowest = std::min(lowest, glyph.box.y);
      highest = std::max(highest, glyph.box.YMax());
      left = std::min(left, glyph.box.x);
      right = std::max(right, glyph.box.XMax());
    }
    return highest - lowest < lineHeight && left >= rect.x && right <= rect.XMax();
  };
  // Loaded again to get the list of languages, so a language added to the shipped data is tested
  // without a change here.
  engine::Result<framework::models::LocalizationsData> shipped =
      framework::models::LocalizationsData::Load(engine.GetAssets(), engine.Log());
  ASSERT_TRUE(shipped) << shipped.Error();
  for (const framework::models::LanguageData& language : shipped->Languages) {
    framework::services::ServiceLocalization::Instance().ChangeLanguage(language.Id);
    SCOPED_TRACE(framework::models::ToString(language.Id));
    // Must be read after ChangeLanguage, or the texts would carry the previous language's units.
    const UnitTexts& units = UnitTexts::Current();
    // The widest head is "1.00"; digits are all as wide.
    for (double price = 1e3; price < 1e15; price *= 1e3) {
      const std::string text = TextWithFormat::DoubleToStr(price, TextWithFormat::DEFAULT_MAX_COUNT_NUMBERS, units);
      EXPECT_TRUE(fits(PARAM_PRICE, text)) << text;
    }
    // 14399 minutes, which is 9 days, 23 hours and 59 minutes: one minute short of ten days, with
    // two digits in both hours and minutes.
    const std::string time = StringExtensions::MinutesToText(9 * 1440 + 23 * 60 + 59, units);
    EXPECT_TRUE(fits(PARAM_VALUE, time)) << time;
  }
}

TEST_F(ParamsMenuTest, FiveTappableButtonsInARowAlongTheBottomAboveTheBannerInBothShapes) {
  BuildPanel();
  // Listed from left to right; the check against the previous button's right edge depends on this
  // order.
  const std::vector<const char*> paths = {PARAMS_ARMY_BUTTON, PARAMS_DAMAGE_BUTTON, PARAMS_SPEED_BUTTON,
                                          PARAMS_FARM_OFFLINE_BUTTON, PARAMS_EARNING_BUTTON};
  for (const engine::Vector2 screen : {engine::Vector2{720, 1280}, engine::Vector2{1280, 720}}) {
    SCOPED_TRACE(std::to_string(screen.x) + " x " + std::to_string(screen.y));
    engine.App().screenWidth = static_cast<int>(screen.x);
    engine.App().screenHeight = static_cast<int>(screen.y);
    // The new screen size reaches the rectangles only when a frame lays them out again.
    Frame(FRAME);
    const auto rectOf = [this](const char* path) {
      return menu->Find(path)->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    };
    const engine::Rect panel = rectOf("Panel");
    EXPECT_NEAR(panel.x, 0, 0.5f);
    EXPECT_NEAR(panel.width, screen.x, 0.5f);
    EXPECT_NEAR(panel.y, PARAMS_BANNER_SHARE * screen.y, 0.5f);
    float previousRight = 0;
    for (const char* path : paths) {
      const engine::Rect button = rectOf(path);
      // Size is in canvas units, not screen pixels: five buttons of 180 pixels would need 900,
      // more than the 720 of the portrait screen.
      EXPECT_GE(menu->Find(path)->GetComponent<engine::ui::RectTransform>()->Size().x, 180) << path;
      // Starting at or after the previous button's right edge rules out overlap; for the first
      // button it means not left of the screen.
      EXPECT_GE(button.x, previousRight) << path;
      EXPECT_GE(button.y, panel.y) << path;
      EXPECT_LE(button.y + button.height, panel.y + panel.height) << path;
      EXPECT_NEAR(button.y + button.height / 2, panel.y + panel.height / 2, 0.5f) << path;
      previousRight = button.x + button.width;
    }
    EXPECT_LE(previousRight, screen.x);
  }
}

TEST_F(ParamsMenuTest, ButtonsThatAreGoneHearNothingMore) {
  BuildPanel();
  menu->Destroy();
  // Lets the destruction finish before anything is signalled.
  Frame(FRAME);
  // From here on, only errors caused by the three changes below are counted.
  Log::ClearLogs();
  // Coins, a level and the arrival of videos are the changes a living button redraws on. A
  // subscription that outlived its button would act on a destroyed object here.
  SetCoins(100000);
  Param("army").IncLevel();
  VideosArrive();
  EXPECT_TRUE(Logged(Log::LogType::ERROR).empty());
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace
}  // namespace org::vandrel::corvath::testing
