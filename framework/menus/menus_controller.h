#pragma once
// The menu manager of a game scene. It makes each menu the first time it is asked for, from the
// templates of its MenusData, keeps one instance per menu class (main menus and link menus apart),
// and shows and hides them. Showing a main menu whose NeedHideOtherMenus is set first hides every
// main menu made so far (in the order they were made), keeps the link menus this menu lists
// (showing those not shown yet, without restarting the shown ones) and hides the other link menus.
// Menus are never destroyed by the manager; both maps only grow.
//
// The manager shows the start menu when it starts, after every component of its scene exists.
// Instance() is the manager created last.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "framework/core/data_table.h"
#include "framework/menus/base_menu.h"
#include "framework/menus/menu_template.h"
#include "framework/menus/menus_data.h"

namespace org::vandrel::framework::template_::game::controllers {

class MenusController final : public engine::Component {
 public:
  using BaseMenu = menus::BaseMenu;
  using MenuType = menus::MenuType;

  struct Def {
    // Parents of the main and the link menus; when absent, menus go to the roots of the manager's scene.
    engine::Handle<engine::GameObject> menusParent;
    engine::Handle<engine::GameObject> linkMenusParent;
    MenusData menusData;
  };

  MenusController();
  explicit MenusController(Def def);

  // Null when no manager exists in this run.
  static MenusController* Instance() { return _instance.Get(); }

  // Raised by Hide(menu) with that menu, also when it was hidden already.
  engine::Sink<BaseMenu*> OnHideMenu() { return _onHideMenu.AsSink(); }

  // Makes the main menu of class T if needed, then Show(menu, data). Reports a class without a
  // main-menu template.
  template <class T>
  void Show(const DataTableRef& data = nullptr) {
    ShowOfType(menus::MenuTypeOf<T>(), data);
  }
  // Hides the others first when the menu asks for it, then hands it `data` and shows it.
  void Show(BaseMenu* menu, const DataTableRef& data = nullptr);
  // Nothing when no main menu of class T was made.
  template <class T>
  void Hide() {
    HideOfType(menus::MenuTypeOf<T>());
  }
  // Hides the menu, then raises OnHideMenu.
  void Hide(BaseMenu* menu);
  // False, and nothing is made, when no main menu of class T was made.
  template <class T>
  bool IsShow() const {
    return IsShowOfType(menus::MenuTypeOf<T>());
  }
  bool IsShow(const BaseMenu* menu) const { return menu && menu->IsShow(); }
  // The one link menu of class T, made if needed; null (reported) when T has no link-menu template.
  template <class T>
  T* GetLinkMenu() {
    return static_cast<T*>(GetLinkMenu(menus::MenuTypeOf<T>()));
  }
  BaseMenu* GetLinkMenu(MenuType type);

  void Awake() override;
  void Start() override;

 private:
  struct Entry {
    MenuType type;
    engine::Handle<BaseMenu> menu;
  };

  static const Entry* Find(const std::vector<Entry>& map, MenuType type);

  void ShowOfType(MenuType type, const DataTableRef& data);
  void HideOfType(MenuType type);
  bool IsShowOfType(MenuType type) const;
  // The start-up showing: no data, and silence when the start menu was not made.
  void ShowStartMenu();
  // Hides the other menus and sorts the link menus for `menu`, which is about to show.
  void HideOthersFor(BaseMenu& menu);
  // Hides every main menu made so far; returns their link menus, each once, first occurrence first.
  std::vector<engine::Handle<BaseMenu>> HideMenus();
  void InstantiateMenu(const menus::MenuTemplate& menuTemplate, bool isLinkMenu);
  // The first template of exactly that class, if any.
  void InstantiateMenu(MenuType type, bool isLinkMenu);

  static engine::Handle<MenusController> _instance;

  engine::Handle<engine::GameObject> _menusParent;
  engine::Handle<engine::GameObject> _linkMenusParent;
  MenusData _menusData;
  // In creation order; hiding the others depends on it.
  std::vector<Entry> _menusMap;
  std::vector<Entry> _linkMenusMap;
  engine::Event<BaseMenu*> _onHideMenu;
};

}  // namespace org::vandrel::framework::template_::game::controllers
