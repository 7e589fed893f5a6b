#pragma once
// The menu templates of a game scene: the start menu, the main menus and the link menus. An
// authored asset, read-only once made.

#include <optional>
#include <utility>
#include <vector>

#include "framework/menus/menu_template.h"

class MenusData {
 public:
  using MenuTemplate = org::vandrel::framework::template_::game::menus::MenuTemplate;

  struct Def {
    std::optional<MenuTemplate> startMenu;  // need not be among the main menus
    std::vector<MenuTemplate> menusPrefabs;
    std::vector<MenuTemplate> linkMenusPrefabs;
  };

  MenusData() = default;
  explicit MenusData(Def def)
      : _startMenu(std::move(def.startMenu)),
        _menusPrefabs(std::move(def.menusPrefabs)),
        _linkMenusPrefabs(std::move(def.linkMenusPrefabs)) {}

  // Empty when not authored: the manager then shows nothing when it starts.
  const std::optional<MenuTemplate>& StartMenu() const { return _startMenu; }
  const std::vector<MenuTemplate>& MenusPrefabs() const { return _menusPrefabs; }
  const std::vector<MenuTemplate>& LinkMenusPrefabs() const { return _linkMenusPrefabs; }

 private:
  std::optional<MenuTemplate> _startMenu;
  std::vector<MenuTemplate> _menusPrefabs;
  std::vector<MenuTemplate> _linkMenusPrefabs;
};
