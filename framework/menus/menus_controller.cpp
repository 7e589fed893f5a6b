/*
 * Creates menus on demand and switches between them. Showing by class and fetching a link menu
 * both go through InstantiateMenu, which records an entry in one of two maps, and then look that
 * entry up and use its handle. A menu that wants the others gone has HideOthersFor run first,
 * which hides the main menus and then settles the links, so a link shared by the old and the new
 * menu stays up. Entries outlast their menus, so a handle is tested before it is used.
 */
#include "framework/menus/menus_controller.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "framework/core/log.h"

namespace org::vandrel::framework::template_::game::controllers {

engine::Handle<MenusController> MenusController::_instance;

namespace {

// The menu component of exactly that class on the template's root.
menus::BaseMenu* MenuOfType(const engine::GameObject& root, menus::MenuType type) {
  // BaseMenu is polymorphic, so typeid of the dereferenced pointer gives the dynamic class. A
  // class derived from `type` does not match.
  for (menus::BaseMenu* menu : root.GetComponents<menus::BaseMenu>())
    if (menus::MenuType(typeid(*menu)) == type) return menu;
  return nullptr;
}

}  // namespace

MenusController::MenusController() : MenusController(Def{}) {}

MenusController::MenusController(Def def)
    : _menusParent(std::move(def.menusParent)),
      _linkMenusParent(std::move(def.linkMenusParent)),
      _menusData(std::move(def.menusData)) {}

// Set on waking, before Start makes the first menu, because AddedLinkMenu reaches the manager
// through Instance().
void MenusController::Awake() { _instance = this; }

void MenusController::Start() { ShowStartMenu(); }

// The result points into `map` and holds only until the next menu is added, so callers search
// after instantiating and read the handle at once.
const MenusController::Entry* MenusController::Find(const std::vector<Entry>& map, MenuType type) {
  auto found = std::find_if(map.begin(), map.end(), [type](const Entry& entry) { return entry.type == type; });
  return found == map.end() ? nullptr : &*found;
}

void MenusController::ShowStartMenu() {
  const std::optional<menus::MenuTemplate>& startMenu = _menusData.StartMenu();
  if (!startMenu) return;
  // The template is passed directly, so a start menu absent from the main list is still made. A
  // later Show<T>() then finds it through the map.
  InstantiateMenu(*startMenu, false);
  const Entry* entry = Find(_menusMap, startMenu->type);
  BaseMenu* menu = entry ? entry->menu.Get() : nullptr;
  if (!menu) return;
  if (menu->NeedHideOtherMenus()) HideOthersFor(*menu);
  menu->Show();
}

void MenusController::ShowOfType(MenuType type, const DataTableRef& data) {
  InstantiateMenu(type, false);
  const Entry* entry = Find(_menusMap, type);
  // There is no entry when the class has no main template or its template could not be built. A
  // destroyed menu still has one and is reported as null by Show.
  if (!entry) {
    Log::E("MenusController.Show", "not find menu '" + menus::MenuTypeName(type) + "'");
    return;
  }
  Show(entry->menu.Get(), data);
}

void MenusController::Show(BaseMenu* menu, const DataTableRef& data) {
  if (!menu) {
    Log::E("MenusController.Show", "menu is null");
    return;
  }
  // Hooks see this order: the old menus hide, the data arrives, then ShowStart runs and can use
  // it. A shown menu that hides others is itself hidden here and shows afresh; one that does not
  // just receives the new data.
  if (menu->NeedHideOtherMenus()) HideOthersFor(*menu);
  menu->SetData(data);
  menu->Show();
}

void MenusController::HideOthersFor(BaseMenu& menu) {
  // Example: menu A lists links X and Y, and the new menu B, made after A, lists X and Z.
  // HideMenus returns X, Y, Z; X stays up, Z is shown, and Y alone is left to hide.
  std::vector<engine::Handle<BaseMenu>> others = HideMenus();
  // A copy: the links' hooks may add to the menu's list.
  const std::vector<engine::Handle<BaseMenu>> own = menu.LinkMenus();
  for (const engine::Handle<BaseMenu>& link : own) {
    auto found = std::find(others.begin(), others.end(), link);
    if (found != others.end()) others.erase(found);
    if (BaseMenu* shown = link.Get()) shown->Show();
  }
  for (const engine::Handle<BaseMenu>& link : others)
    if (BaseMenu* hidden = link.Get()) hidden->Hide();
}

std::vector<engine::Handle<MenusController::BaseMenu>> MenusController::HideMenus() {
  std::vector<engine::Handle<BaseMenu>> links;
  // By index: a hook may make more menus while this runs.
  for (std::size_t i = 0; i < _menusMap.size(); ++i) {
    engine::Handle<BaseMenu> handle = _menusMap[i].menu;
    BaseMenu* menu = handle.Get();
    if (!menu) continue;
    // Menus hidden earlier contribute their links too: hiding a single menu leaves its links
    // alone, so one may still be up.
    for (const engine::Handle<BaseMenu>& link : menu->LinkMenus())
      if (std::find(links.begin(), links.end(), link) == links.end()) links.push_back(link);
    menu->Hide();
  }
  return links;
}

void MenusController::HideOfType(MenuType type) {
  const Entry* entry = Find(_menusMap, type);
  if (!entry) return;
  Hide(entry->menu.Get());
}

void MenusController::Hide(BaseMenu* menu) {
  if (!menu) {
    Log::E("MenusController.Hide", "menu is null");
    return;
  }
  menu->Hide();
  // Also for a menu that was hidden already.
  _onHideMenu.Raise(menu);
}

bool MenusController::IsShowOfType(MenuType type) const {
  const Entry* entry = Find(_menusMap, type);
  return entry && IsShow(entry->menu.Get());
}

MenusController::BaseMenu* MenusController::GetLinkMenu(MenuType type) {
  // Does nothing once the link has an entry. If that link was destroyed since, the result is null
  // without a report.
  InstantiateMenu(type, true);
  const Entry* entry = Find(_linkMenusMap, type);
  if (!entry) {
    Log::E("MenusController.GetLinkMenu", "not find link menu '" + menus::MenuTypeName(type) + "'");
    return nullptr;
  }
  return entry->menu.Get();
}

void MenusController::InstantiateMenu(MenuType type, bool isLinkMenu) {
  const std::vector<menus::MenuTemplate>& templates =
      isLinkMenu ? _menusData.LinkMenusPrefabs() : _menusData.MenusPrefabs();
  for (const menus::MenuTemplate& menuTemplate : templates) {
    if (menuTemplate.type != type) continue;
    InstantiateMenu(menuTemplate, isLinkMenu);
    return;
  }
}

void MenusController::InstantiateMenu(const menus::MenuTemplate& menuTemplate, bool isLinkMenu) {
  std::vector<Entry>& map = isLinkMenu ? _linkMenusMap : _menusMap;
  // Never a second instance of a class, not even after the first was destroyed.
  if (Find(map, menuTemplate.type)) return;
  engine::GameObject* parent = (isLinkMenu ? _linkMenusParent : _menusParent).Get();
  engine::Templates& templates = GetEngine().GetTemplates();
  // Not the active scene's roots: while a scene change runs, that is still the loader's scene.
  engine::GameObject* object =
      parent ? templates.Instantiate(menuTemplate.name, parent) : templates.Instantiate(menuTemplate.name, Owner().GetScene());
  if (!object) return;  // the engine has reported the unknown template
  BaseMenu* menu = MenuOfType(*object, menuTemplate.type);
  if (!menu) {
    Log::E("MenusController.InstantiateMenu",
           "template '" + menuTemplate.name + "' has no menu '" + menus::MenuTypeName(menuTemplate.type) + "'");
    // No entry is recorded, so a later request for this class builds and reports again.
    object->Destroy();
    return;
  }
  // Recorded before the hooks run: InitLinkMenus comes back into this method for its links, and
  // two links that list each other would otherwise build without end.
  map.push_back({menuTemplate.type, menu});
  menu->Init();
  menu->InitLinkMenus();
}

}  // namespace org::vandrel::framework::template_::game::controllers
