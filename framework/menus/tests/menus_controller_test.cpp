// The menu manager: menus made on first use, one per class, showing one hides the others and
// brings its link menus, data handed over, the start menu, and the reported failures.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/menus/tests/menu_fixture.h"

namespace org::vandrel::framework::template_::game::menus::testing {
namespace {

using Journal = std::vector<std::string>;

class MenusControllerTest : public MenuFixture {};

TEST_F(MenusControllerTest, FirstShowMakesTheMenuAndItsLinksOnceThenReusesThem) {
  RegisterAll(false);
  MenusController& manager = MakeManager(Data());
  Frame(FRAME);

  manager.Show<MainMenu>();
  MainMenu* main = Find<MainMenu>();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->Owner().Parent(), menusParent);
  EXPECT_EQ(Find<TopLink>()->Owner().Parent(), linkMenusParent);
  // The links are made inside the menu's InitLinkMenus and shown before the menu.
  EXPECT_EQ(entries, (Journal{"Main.InitLinkMenus", "Top.InitLinkMenus", "Params.InitLinkMenus", "Top.ShowStart",
                              "Top.ShowComplete", "Params.ShowStart", "Params.ShowComplete", "Main.SetData(none)",
                              "Main.ShowStart", "Main.ShowComplete"}));
  EXPECT_TRUE(manager.IsShow<MainMenu>());
  EXPECT_TRUE(main->Owner().ActiveSelf());

  // Shown already: hidden first, then shown again; the links stay as they are.
  entries.clear();
  manager.Show<MainMenu>();
  EXPECT_EQ(entries, (Journal{"Main.HideStart", "Main.HideComplete", "Main.SetData(none)", "Main.ShowStart",
                              "Main.ShowComplete"}));
  EXPECT_EQ(scene.FindComponents<MainMenu>(true).size(), 1u);
  EXPECT_EQ(scene.FindComponents<TopLink>(true).size(), 1u);
}

TEST_F(MenusControllerTest, ShowingAnotherMenuHidesTheFirstAndSortsTheLinkMenus) {
  RegisterAll(true);
  MenusController& manager = MakeManager(Data());
  Frame(FRAME);
  manager.Show<MainMenu>();
  Run(6);
  auto* top = Find<TopLink>();
  ASSERT_TRUE(top && top->IsShow());
  auto* topAnimator = top->Owner().GetComponent<engine::anim::Animator>();
  ASSERT_FALSE(topAnimator->Enabled());  // its show has ended

  entries.clear();
  manager.Show<WinMenu>();
  // Main is hidden (made first, so first); the shared top bar is neither hidden nor restarted;
  // Win's own new link comes before Win; the link Win does not list is hidden.
  EXPECT_EQ(entries, (Journal{"Win.InitLinkMenus", "Debug.InitLinkMenus", "Main.HideStart", "Debug.ShowStart",
                              "Params.HideStart", "Win.SetData(none)", "Win.ShowStart"}));
  EXPECT_FALSE(topAnimator->Enabled());
  auto* main = Find<MainMenu>();
  auto* win = Find<WinMenu>();
  ASSERT_EQ(win->LinkMenus().size(), 2u);
  EXPECT_EQ(win->LinkMenus()[0].Get(), top);
  EXPECT_EQ(main->LinkMenus()[0].Get(), top);
  EXPECT_EQ(scene.FindComponents<TopLink>(true).size(), 1u);

  Run(6);
  EXPECT_FALSE(main->Owner().ActiveSelf());
  EXPECT_FALSE(Find<ParamsLink>()->Owner().ActiveSelf());
  EXPECT_TRUE(top->Owner().ActiveSelf());
  EXPECT_TRUE(Find<DebugLink>()->IsShow());
  EXPECT_TRUE(manager.IsShow<WinMenu>());
  EXPECT_FALSE(manager.IsShow<MainMenu>());

  // Showing a shown menu again hides it and plays "show" once more.
  entries.clear();
  manager.Show<WinMenu>();
  EXPECT_EQ(entries, (Journal{"Win.HideStart", "Win.SetData(none)", "Win.ShowStart"}));
  Run(6);
  EXPECT_EQ(entries.back(), "Win.ShowComplete");
  EXPECT_TRUE(win->Owner().ActiveSelf());
}

TEST_F(MenusControllerTest, AMenuThatKeepsTheOthersLeavesEverythingAsItIs) {
  RegisterAll(false);
  MenusController& manager = MakeManager(Data());
  Frame(FRAME);
  manager.Show<MainMenu>();

  entries.clear();
  manager.Show<PopupMenu>();
  EXPECT_EQ(entries, (Journal{"Popup.InitLinkMenus", "Debug.InitLinkMenus", "Popup.SetData(none)", "Popup.ShowStart",
                              "Popup.ShowComplete"}));
  EXPECT_TRUE(manager.IsShow<MainMenu>());
  EXPECT_FALSE(Find<DebugLink>()->IsShow());
  EXPECT_TRUE(Find<ParamsLink>()->IsShow());
}

TEST_F(MenusControllerTest, TheStartMenuShowsWithoutDataAndShowHandsOverTheTable) {
  RegisterAll(false);
  MenusController& manager = MakeManager(Data(MenuTemplate::Of<MainMenu>("MainMenu")));
  EXPECT_EQ(Find<MainMenu>(), nullptr);  // made when the manager starts, not when it is created

  Frame(FRAME);
  EXPECT_EQ(entries, (Journal{"Main.InitLinkMenus", "Top.InitLinkMenus", "Params.InitLinkMenus", "Top.ShowStart",
                              "Top.ShowComplete", "Params.ShowStart", "Params.ShowComplete", "Main.ShowStart",
                              "Main.ShowComplete"}));

  auto table = std::make_shared<DataTable>(DataTable{{"stage", 3}});
  manager.Show<WinMenu>(table);
  auto* win = Find<WinMenu>();
  EXPECT_EQ(win->lastData, table);
  EXPECT_EQ(*GetValue<int>(win->lastData.get(), "stage"), 3);
  manager.Show<WinMenu>();
  EXPECT_EQ(win->lastData, nullptr);
}

TEST_F(MenusControllerTest, FailuresAreReportedAndChangeNothing) {
  RegisterAll(false);
  MenusController& manager = MakeManager(Data());
  Frame(FRAME);
  std::vector<BaseMenu*> hidden;
  manager.OnHideMenu().Subscribe([&hidden](BaseMenu* menu) { hidden.push_back(menu); });

  // Never made: nothing happens and nothing is made.
  manager.Hide<WinMenu>();
  EXPECT_FALSE(manager.IsShow<WinMenu>());
  EXPECT_EQ(Find<WinMenu>(), nullptr);

  manager.Show(nullptr);
  manager.Hide(nullptr);
  manager.Show<StrayMenu>();
  EXPECT_EQ(manager.GetLinkMenu<StrayMenu>(), nullptr);
  EXPECT_EQ(Find<StrayMenu>(), nullptr);
  const std::string stray = "'org::vandrel::framework::template_::game::menus::testing::StrayMenu'";
  EXPECT_EQ(Logged(Log::LogType::ERROR),
            (Journal{"MenusController.Show menu is null", "MenusController.Hide menu is null",
                     "MenusController.Show not find menu " + stray, "MenusController.GetLinkMenu not find link menu " + stray}));
  EXPECT_TRUE(hidden.empty());
  EXPECT_TRUE(entries.empty());

  // Hiding a hidden menu still tells the subscribers.
  manager.Show<MainMenu>();
  auto* main = Find<MainMenu>();
  manager.Hide<MainMenu>();
  manager.Hide(main);
  EXPECT_EQ(hidden, (std::vector<BaseMenu*>{main, main}));
}

TEST_F(MenusControllerTest, ATemplateWithoutItsMenuClassIsReportedAndRemoved) {
  RegisterAll(false);
  MenusController& manager = MakeManager(MenusData({.menusPrefabs = {MenuTemplate::Of<WinMenu>("MainMenu")}}));
  Frame(FRAME);

  manager.Show<WinMenu>();
  Frame(FRAME);
  EXPECT_EQ(Find<MainMenu>(), nullptr);
  const std::string win = "'org::vandrel::framework::template_::game::menus::testing::WinMenu'";
  EXPECT_EQ(Logged(Log::LogType::ERROR),
            (Journal{"MenusController.InstantiateMenu template 'MainMenu' has no menu " + win,
                     "MenusController.Show not find menu " + win}));
}

}  // namespace
}  // namespace org::vandrel::framework::template_::game::menus::testing
