#pragma once
// How a menu class is named: the exact concrete class of the menu component on a template's root.
// A template is an engine template (engine/core/templates.h) plus that class, so the manager can
// find the template of a class without building it.
//
//   MenuTemplate::Of<WinMenu>("WinMenu")

#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace org::vandrel::framework::template_::game::menus {

class BaseMenu;

// A derived class is a different menu from its base.
using MenuType = std::type_index;

template <class T>
MenuType MenuTypeOf() {
  static_assert(std::is_base_of_v<BaseMenu, T>, "a menu class derives from BaseMenu");
  return MenuType(typeid(T));
}

// The class's full name ("org::vandrel::corvath::WinMenu"), for messages.
std::string MenuTypeName(MenuType type);

struct MenuTemplate {
  std::string name;  // the engine template that builds the menu
  MenuType type;     // the class of the menu component on the template's root

  template <class T>
  static MenuTemplate Of(std::string name) {
    return MenuTemplate{std::move(name), MenuTypeOf<T>()};
  }
};

}  // namespace org::vandrel::framework::template_::game::menus
