/*
 * Lets tests check the order of menu hooks across several menus at once. Register wraps a menu
 * class in an engine template, Data lists those templates for a manager, and MakeManager puts the
 * manager into the scene. Each hook then writes its tag and name through the global `journal` into
 * the fixture's `entries`, which tests compare as a whole. Call RegisterAll before a menu is first
 * asked for, since the manager builds menus by template name.
 */
#pragma once
// A game scene with the Updater, a logging console and a menu manager, and a family of small menus
// that write every hook they run to one journal ("Main.ShowStart", "Top.Init", ...).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/tests/engine_fixture.h"
#include "framework/core/log.h"
#include "framework/core/tests/logged_lines.h"
#include "framework/core/tests/logging_console.h"
#include "framework/core/updater.h"
#include "framework/menus/base_menu.h"
#include "framework/menus/menu_animator.h"
#include "framework/menus/menus_controller.h"

namespace org::vandrel::framework::template_::game::menus::testing {

using controllers::MenusController;

// Points at the running fixture's `entries`. While it is null, Write does nothing.
inline std::vector<std::string>* journal = nullptr;

class JournalMenu : public BaseMenu {
 public:
  explicit JournalMenu(std::string tag) : _tag(std::move(tag)) {}

  // The journal tells only whether a table was given; `lastData` keeps the table itself for
  // comparison.
  void SetData(const DataTableRef& data) override {
    lastData = data;
    Write(data ? "SetData(table)" : "SetData(none)");
  }
  void InitLinkMenus() override { Write("InitLinkMenus"); }
  // Counts before the base call, so a second tick in one frame, which the base drops as a
  // duplicate, is counted as well.
  void Tick() override {
    ++ticks;
    BaseMenu::Tick();
  }

  DataTableRef lastData;
  int ticks = 0;

 protected:
  void ShowStart() override { Write("ShowStart"); }
  void HideStart() override { Write("HideStart"); }
  void ShowComplete() override { Write("ShowComplete"); }
  void HideComplete() override { Write("HideComplete"); }
  void Write(const std::string& what) {
    if (journal) journal->push_back(_tag + "." + what);
  }

 private:
  std::string _tag;
};

// The menus need classes of their own, not just tags, because the manager tells them apart by
// exact class.
struct TopLink final : JournalMenu {
  TopLink() : JournalMenu("Top") {}
};
struct ParamsLink final : JournalMenu {
  ParamsLink() : JournalMenu("Params") {}
};
struct DebugLink final : JournalMenu {
  DebugLink() : JournalMenu("Debug") {}
};
// Brings the top bar and the upgrade panel.
struct MainMenu final : JournalMenu {
  MainMenu() : JournalMenu("Main") {}
  // The menu writes its own line before it asks for links. When both are new, the journal reads
  // Main.InitLinkMenus, Top.InitLinkMenus, Params.InitLinkMenus.
  void InitLinkMenus() override {
    JournalMenu::InitLinkMenus();
    AddedLinkMenu<TopLink>();
    AddedLinkMenu<ParamsLink>();
  }
};
// Shares the top bar with MainMenu and brings a panel of its own.
struct WinMenu final : JournalMenu {
  WinMenu() : JournalMenu("Win") {}
  void InitLinkMenus() override {
    JournalMenu::InitLinkMenus();
    // Whichever of the two menus is made first creates the TopLink; the other gets the same
    // instance.
    AddedLinkMenu<TopLink>();
    AddedLinkMenu<DebugLink>();
  }
};
// Opens over the others (its template clears NeedHideOtherMenus).
struct PopupMenu final : JournalMenu {
  PopupMenu() : JournalMenu("Popup") {}
  void InitLinkMenus() override {
    JournalMenu::InitLinkMenus();
    // Links are shown by HideOthersFor, which the cleared flag skips, so showing this menu leaves
    // DebugLink as it was.
    AddedLinkMenu<DebugLink>();
  }
};
// Has a template in no list.
struct StrayMenu final : JournalMenu {
  StrayMenu() : JournalMenu("Stray") {}
};

class MenuFixture : public engine::testing::EngineFixture {
 protected:
  // A frame of 1/8 s: quarter-second animations end on exact normalised times.
  static constexpr float FRAME = 0.125f;

  MenuFixture() {
    journal = &entries;
    // An animated menu needs this when it shows: without an Updater it logs an error and
    // ShowComplete does not come.
    scene.CreateObject("Dispatcher").AddComponent<Updater>();
    framework::testing::StartLoggingConsole(scene.CreateObject("Console"));
  }
  // Cleared before `entries` goes: the scene belongs to the base fixture and outlives it, and a
  // hook run during teardown must not write to a dead vector.
  ~MenuFixture() override { journal = nullptr; }

  // Registers the templates; `animated` gives every menu the standard animator.
  template <class T>
  void Register(const std::string& name, bool animated, bool needHideOthers = true) {
    // Inside a template the components wake once the root is complete, so the menu may be added
    // before the animator that its Awake looks for.
    engine.GetTemplates().Register(name, [animated, needHideOthers](engine::GameObject& root) {
      root.AddComponent<T>().SetNeedHideOtherMenus(needHideOthers);
      if (animated) root.AddComponent<engine::anim::Animator>(MakeMenuAnimatorController());
    });
  }
  void RegisterAll(bool animated) {
    Register<MainMenu>("MainMenu", animated);
    Register<WinMenu>("WinMenu", animated);
    Register<PopupMenu>("PopupMenu", animated, false);
    Register<TopLink>("TopLink", animated);
    Register<ParamsLink>("ParamsLink", animated);
    Register<DebugLink>("DebugLink", animated);
    // Known to the engine but absent from Data, so the manager cannot find it by class unless a
    // test passes it as the start menu.
    Register<StrayMenu>("StrayMenu", animated);
  }
  MenusData Data(std::optional<MenuTemplate> startMenu = std::nullopt) {
    return MenusData({.startMenu = std::move(startMenu),
                      .menusPrefabs = {MenuTemplate::Of<MainMenu>("MainMenu"), MenuTemplate::Of<WinMenu>("WinMenu"),
                                       MenuTemplate::Of<PopupMenu>("PopupMenu")},
                      .linkMenusPrefabs = {MenuTemplate::Of<TopLink>("TopLink"), MenuTemplate::Of<ParamsLink>("ParamsLink"),
                                           MenuTemplate::Of<DebugLink>("DebugLink")}});
  }
  MenusController& MakeManager(MenusData data) {
    engine::GameObject& root = scene.CreateObject("Menus");
    menusParent = &root.CreateChild("Main");
    linkMenusParent = &root.CreateChild("Links");
    return root.AddComponent<MenusController>(
        MenusController::Def{.menusParent = menusParent, .linkMenusParent = linkMenusParent, .menusData = std::move(data)});
  }

  template <class T>
  T* Find() const {
    return scene.FindComponent<T>(true);
  }
  void Run(int frames) {
    // Run(2) advances 2 × 0.125 = 0.25 s, the default length of a show or hide. The completion
    // hook comes in the frame after the state has played once.
    for (int i = 0; i < frames; ++i) Frame(FRAME);
  }
  static std::vector<std::string> Logged(Log::LogType type) { return framework::testing::LoggedLines(type); }

  std::vector<std::string> entries;
  engine::GameObject* menusParent = nullptr;
  engine::GameObject* linkMenusParent = nullptr;
};

}  // namespace org::vandrel::framework::template_::game::menus::testing
