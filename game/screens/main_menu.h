#pragma once
// The playing screen: a see-through menu (taps reach the army below) that brings the top bar, the
// upgrade panel and, in debug builds, the debug menu as its link menus. The menus controller of
// the game scene shows it first.

#include "framework/menus/base_menu.h"

namespace org::vandrel::corvath {

class MainMenu final : public framework::template_::game::menus::BaseMenu {
 public:
  void InitLinkMenus() override;
};

}  // namespace org::vandrel::corvath
