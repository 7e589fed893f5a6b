// The top bar and the level-up menu in a game scene of their own (camera, voxel cube, the menus):
// the coin count, the flying coin labels, the level bar and its button, the ways to collect the
// level bonus, and the stage's bar and number.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_root.h"
#include "framework/models/app_data.h"
#include "framework/services/ads/service_ads.h"
#include "game/model/game_config.h"
#include "game/model/level_controller.h"
#include "game/model/text_with_format.h"
#include "game/screens/inc_coins_view.h"
#include "game/screens/level_up_menu.h"
#include "game/screens/level_view.h"
#include "game/screens/main_menu.h"
#include "game/screens/tests/screens_fixture.h"
#include "game/screens/top_menu.h"
#include "game/screens/top_menu_template.h"
#include "game/screens/ui_build.h"
#include "game/stage/voxel_cube.h"
#include "platform/ads/automatic_ad_presenter.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/analytics/recording_event_analytics.h"

namespace org::vandrel::corvath::testing {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using framework::services::ads::ServiceAds;
using framework::template_::game::menus::MenuTemplate;
using pellmoor::controllers::IncCoinsType;
using platform::ads::AdKind;
using platform::ads::ShowOutcome;

constexpr const char* TOP_SCENE = "Top";
constexpr const char* TOP_MENUS_TEMPLATE = "TopTestMenus";
constexpr float VIDEO_SECONDS = 0.5f;
// The bonus curve: 100 at level 1, 50 more each level, so 300 at level 5.
constexpr double BONUS_AT_5 = 300;

// The game's menu list with the top bar and the level-up menu added.
MenusData TopMenusData() {
  const MenusData game = MakeMenusData();
  std::vector<MenuTemplate> menus = game.MenusPrefabs();
  menus.push_back(LevelUpMenuMainMenu());
  std::vector<MenuTemplate> links = game.LinkMenusPrefabs();
  links.push_back(TopMenuLinkMenu());
  return MenusData({.startMenu = game.StartMenu(), .menusPrefabs = menus, .linkMenusPrefabs = links});
}

class TopMenuTest : public ScreensFixture {
 protected:
  TopMenuTest() {
    RegisterTopMenuTemplates(engine.GetTemplates());
    engine.GetTemplates().Register(TOP_MENUS_TEMPLATE, [](GameObject& root) {
      ui_build::Stretch(root);
      GameObject& links = root.CreateChild("LinkMenus");
      ui_build::Stretch(links);
      GameObject& menus = root.CreateChild("MainMenus");
      ui_build::Stretch(menus);
      root.AddComponent<MenusController>(
          MenusController::Def{.menusParent = &menus, .linkMenusParent = &links, .menusData = TopMenusData()});
    });
    // As the game scene: a main camera at the origin looking along +z, the cube, and the menus on a
    // root that keeps the portrait layout whole on any screen.
    engine.Scenes().Register("Scenes/Top.scene", [](engine::Scene& top) {
      top.CreateObject("Camera").AddComponent<engine::render::Camera>().SetMain(true);
      top.CreateObject("VoxelCube").AddComponent<VoxelCube>();
      GameObject& canvas = top.CreateObject("MenusCanvas");
      auto& root = canvas.AddComponent<engine::ui::UiRoot>();
      root.SetReferenceResolution({1080, 1920});
      root.SetScaleMode(engine::ui::ScaleMode::SHRINK_TO_FIT);
      top.GetEngine().GetTemplates().Instantiate(TOP_MENUS_TEMPLATE, &canvas);
    });

    auto config = std::make_shared<GameConfigData>();
    config->LevelEarned = ValueSetting{.Start = 100, .Koef = 0.5, .IncreaseType = ::IncreaseType::KOEF};
    GameConfig::SetData(config);

    platform::ads::AdNetworkSettings settings;
    settings.rewarded.loadLatency = 0;
    settings.rewarded.length = VIDEO_SECONDS;
    auto network = std::make_shared<platform::ads::SimulatedAdNetwork>(
        engine, settings, std::make_unique<platform::ads::AutomaticAdPresenter>());
    this->network = network.get();
    platform::ads::AdsSdk::Install(network);
    platform::analytics::EventAnalyticsSdk::Install(std::make_shared<platform::analytics::RecordingEventAnalytics>());
    framework::models::AdsData ads;
    ads.Reward = framework::models::AdData{
        .IsAvailable = true, .Ads = {{.Name = LevelUpMenu::REWARD_PLACEMENT, .IdAndroid = "test/rewarded/coins_level"}}};
    ServiceAds::Instance().Init(ads, false);
  }

  // The scene entered and the top bar shown and started, as MainMenu brings it.
  TopMenu& EnterTop() {
    SceneLoader::LoadScene(TOP_SCENE);
    RunChange();
    MenusController* manager = MenusController::Instance();
    if (!manager) throw std::runtime_error("no menus controller in the scene");
    TopMenu* top = manager->GetLinkMenu<TopMenu>();
    if (!top) throw std::runtime_error("no top bar");
    top->Show();
    Run(2);
    return *top;
  }
  static UserDataController& User() { return UserDataController::Instance(); }
  static std::string TextAt(const GameObject& menu, const char* path) {
    return menu.Find(path)->GetComponent<engine::ui::Text>()->GetText();
  }
  static float FillAt(const GameObject& menu, const char* path) {
    return menu.Find(path)->GetComponent<engine::ui::Image>()->FillAmount();
  }
  static bool ActiveAt(const GameObject& menu, const char* path) { return menu.Find(path)->ActiveInHierarchy(); }
  static std::vector<IncCoinsView*> Labels(const TopMenu& top) {
    return top.Owner().GetComponentsInChildren<IncCoinsView>(true);
  }
  static std::string Coins(double value) { return TextWithFormat::DoubleToStr(value, TextWithFormat::DEFAULT_MAX_COUNT_NUMBERS); }
  void RunSeconds(float seconds) { Run(static_cast<int>(seconds / FRAME) + 1); }

  platform::ads::SimulatedAdNetwork* network = nullptr;
};

TEST_F(TopMenuTest, TheCoinCountCountsToEachNewBalanceAlsoWhenShownAgain) {
  TopMenu& top = EnterTop();
  const GameObject& bar = top.Owner();
  EXPECT_EQ(TextAt(bar, TOP_COINS_TEXT), Coins(200));

  User().ChangeCoins(1300, IncCoinsType::NONE, {});
  Run(1);
  EXPECT_GT(top.ShownCoins(), 200);
  EXPECT_LT(top.ShownCoins(), 1500);
  RunSeconds(TopMenu::COUNT_SECONDS);
  EXPECT_EQ(top.ShownCoins(), 1500);
  EXPECT_EQ(TextAt(bar, TOP_COINS_TEXT), Coins(1500));

  // Other changes of the record leave the count alone.
  User().IncLevel();
  Run(1);
  EXPECT_EQ(TextAt(bar, TOP_COINS_TEXT), Coins(1500));

  // Paid while the bar is hidden (behind the level-up menu), counted once it shows again.
  top.Hide();
  User().ChangeCoins(-500, IncCoinsType::NONE, {});
  Run(2);
  EXPECT_EQ(TextAt(bar, TOP_COINS_TEXT), Coins(1500));
  top.Show();
  RunSeconds(TopMenu::COUNT_SECONDS);
  EXPECT_EQ(TextAt(bar, TOP_COINS_TEXT), Coins(1000));
}

TEST_F(TopMenuTest, OnlyACoinGainInTheWorldFliesALabelWhichFollowsItsPointForASecondAndServesTheNextGain) {
  TopMenu& top = EnterTop();
  const Vector3 point{0, 0, 10};
  for (IncCoinsType type : {IncCoinsType::NONE, IncCoinsType::UI}) {
    User().ChangeCoins(50, type, point);
    Run(1);
    EXPECT_TRUE(Labels(top).empty()) << static_cast<int>(type);
  }

  User().ChangeCoins(1500, IncCoinsType::WORLD, point);
  const std::vector<IncCoinsView*> labels = Labels(top);
  ASSERT_EQ(labels.size(), 1u);
  const engine::Handle<IncCoinsView> label = labels[0];
  EXPECT_EQ(label->Owner().GetComponent<engine::ui::Text>()->GetText(), "+" + Coins(1500));
  const auto centre = [&label] { return label->Owner().GetComponent<engine::ui::RectTransform>()->ScreenRect().Center(); };
  // Straight ahead of the camera: the middle of the 720 × 1280 screen, 100 pixels up.
  EXPECT_NEAR(centre().x, 360, 0.5f);
  EXPECT_NEAR(centre().y, 740, 0.5f);

  // The camera moves down and left by half the view's half-height and half-width at that depth:
  // the point now shows at three quarters of the screen across and up.
  const float halfHeight = 10 * std::tan(30 * engine::DEG_TO_RAD);
  engine::render::Camera::Main()->GetTransform().SetPosition({-halfHeight * 720 / 1280 / 2, -halfHeight / 2, 0});
  Run(1);
  EXPECT_NEAR(centre().x, 540, 0.5f);
  EXPECT_NEAR(centre().y, 960 + 100, 0.5f);

  RunSeconds(IncCoinsView::LIFETIME - 0.1f);
  EXPECT_TRUE(label->Owner().ActiveInHierarchy());
  RunSeconds(0.1f);
  ASSERT_NE(label.Get(), nullptr);
  EXPECT_FALSE(label->Owner().ActiveInHierarchy());

  // The next gain flies the same label again, for a whole new second.
  User().ChangeCoins(20, IncCoinsType::WORLD, point);
  EXPECT_EQ(Labels(top).size(), 1u);
  EXPECT_TRUE(label->Owner().ActiveInHierarchy());
  EXPECT_EQ(label->Owner().GetComponent<engine::ui::Text>()->GetText(), "+" + Coins(20));
  RunSeconds(IncCoinsView::LIFETIME - 0.1f);
  EXPECT_TRUE(label->Owner().ActiveInHierarchy());
  RunSeconds(0.1f);
  EXPECT_FALSE(label->Owner().ActiveInHierarchy());
}

TEST_F(TopMenuTest, TheFullLevelBarTurnsIntoTheButtonThatLevelsUpAndOpensTheBonus) {
  for (int i = 0; i < 3; ++i) User().IncLevel();
  TopMenu& top = EnterTop();
  const GameObject& bar = top.Owner();
  LevelController& level = LevelController::Instance();
  EXPECT_EQ(TextAt(bar, TOP_LEVEL_TEXT), "LVL 4");

  // Every report below 1 keeps the bar filling; the report of 1 turns it full.
  for (int i = 0; i < 1000 && level.Progress() < 1; ++i) {
    ASSERT_FLOAT_EQ(FillAt(bar, TOP_LEVEL_FILL), level.Progress());
    ASSERT_TRUE(ActiveAt(bar, TOP_LEVEL_TEXT)) << level.Progress();
    ASSERT_FALSE(ActiveAt(bar, TOP_LEVEL_UP_BUTTON)) << level.Progress();
    Frame(LevelController::STEP_DELAY);
  }
  ASSERT_GE(level.Progress(), 1);
  EXPECT_EQ(FillAt(bar, TOP_LEVEL_FILL), 1);
  EXPECT_FALSE(ActiveAt(bar, TOP_LEVEL_TEXT));
  EXPECT_TRUE(ActiveAt(bar, TOP_LEVEL_UP_BUTTON));

  // The fill outlives the scene: the bar of a freshly loaded one is full at once.
  const GameObject& next = EnterTop().Owner();
  EXPECT_EQ(FillAt(next, TOP_LEVEL_FILL), 1);
  EXPECT_TRUE(ActiveAt(next, TOP_LEVEL_UP_BUTTON));

  Tap(next, TOP_LEVEL_UP_BUTTON);
  EXPECT_EQ(User().Level(), 5);
  EXPECT_LT(FillAt(next, TOP_LEVEL_FILL), 0.01f);
  // The level-up menu hides the bar meanwhile; its parts are set for when it shows again.
  EXPECT_FALSE(next.Find(TOP_LEVEL_UP_BUTTON)->ActiveSelf());
  EXPECT_TRUE(next.Find(TOP_LEVEL_TEXT)->ActiveSelf());
  EXPECT_EQ(TextAt(next, TOP_LEVEL_TEXT), "LVL 5");
  MenusController& manager = *MenusController::Instance();
  ASSERT_TRUE(manager.IsShow<LevelUpMenu>());
  EXPECT_FALSE(manager.IsShow<MainMenu>());
  const GameObject& menu = engine.FindObjectOfType<LevelUpMenu>()->Owner();
  EXPECT_EQ(TextAt(menu, LEVEL_UP_COINS_TEXT), "+" + Coins(BONUS_AT_5));
  EXPECT_EQ(TextAt(menu, LEVEL_UP_X3_COINS_TEXT), "+" + Coins(BONUS_AT_5 * LevelUpMenu::KOEF));
}

struct CollectCase {
  const char* name;
  const char* button;
  ShowOutcome video;  // for the video button
  double paidTimes;
  bool closes;
};
void PrintTo(const CollectCase& c, std::ostream* os) { *os << c.name; }

class LevelUpCollectTest : public TopMenuTest, public ::testing::WithParamInterface<CollectCase> {};

TEST_P(LevelUpCollectTest, TheBonusOfTheNewLevelIsPaidOnceByTheWayTaken) {
  const CollectCase& c = GetParam();
  for (int i = 0; i < 3; ++i) User().IncLevel();
  TopMenu& top = EnterTop();
  top.Owner().Find(TOP_LEVEL_VIEW)->GetComponent<LevelView>()->OnClickLevelUp();
  auto* menu = engine.FindObjectOfType<LevelUpMenu>();
  ASSERT_NE(menu, nullptr);
  Run(20);
  ASSERT_EQ(User().Level(), 5);
  EXPECT_EQ(menu->Coins(), BONUS_AT_5);
  const double before = User().Coins();

  network->ScriptNextShow(AdKind::REWARDED, c.video);
  Tap(menu->Owner(), c.button);
  RunSeconds(VIDEO_SECONDS + 0.5f);
  EXPECT_EQ(User().Coins(), before + BONUS_AT_5 * c.paidTimes);
  EXPECT_EQ(menu->IsShow(), !c.closes);
  EXPECT_EQ(MenusController::Instance()->IsShow<MainMenu>(), c.closes);

  // Collecting again pays nothing once paid; an open menu still pays its plain bonus.
  menu->OnClickClose();
  menu->OnClickClose();
  EXPECT_EQ(User().Coins(), before + BONUS_AT_5 * (c.closes ? c.paidTimes : 1));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LevelUpCollectTest,
    ::testing::Values(CollectCase{"Collect", LEVEL_UP_COLLECT_BUTTON, ShowOutcome::COMPLETED, 1, true},
                      CollectCase{"VideoWatched", LEVEL_UP_COLLECT_X3_BUTTON, ShowOutcome::COMPLETED, LevelUpMenu::KOEF, true},
                      CollectCase{"VideoClosedEarly", LEVEL_UP_COLLECT_X3_BUTTON, ShowOutcome::CLOSED_EARLY, 0, false},
                      CollectCase{"VideoFailed", LEVEL_UP_COLLECT_X3_BUTTON, ShowOutcome::FAILED, 0, false}),
    [](const ::testing::TestParamInfo<CollectCase>& info) { return std::string(info.param.name); });

TEST_F(TopMenuTest, TheStageBarShowsTheCubesDestroyedShareUnderTheStageNumber) {
  User().SetStage(7);
  TopMenu& top = EnterTop();
  const GameObject& bar = top.Owner();
  EXPECT_EQ(TextAt(bar, TOP_STAGE_LABEL), "STAGE 7");
  EXPECT_EQ(TextAt(bar, TOP_STAGE_NUMBER), "07");

  VoxelCube& cube = *engine.FindObjectOfType<VoxelCube>();
  const engine::Handle<VoxelCube> handle = &cube;
  cube.Init({2, 2, 2}, 1, 80);
  EXPECT_EQ(FillAt(bar, TOP_STAGE_FILL), 0);
  const Vector3 shooter{5, 0, 0};
  cube.DamageVoxel(20, shooter, false);
  EXPECT_FLOAT_EQ(FillAt(bar, TOP_STAGE_FILL), 0.25f);
  cube.DamageVoxel(60, shooter, false);
  EXPECT_EQ(FillAt(bar, TOP_STAGE_FILL), 1);
  // The cube goes with its health; the bar stays full and leaves nothing behind.
  Run(2);
  EXPECT_EQ(handle.Get(), nullptr);
  EXPECT_EQ(FillAt(bar, TOP_STAGE_FILL), 1);
}

}  // namespace
}  // namespace org::vandrel::corvath::testing
