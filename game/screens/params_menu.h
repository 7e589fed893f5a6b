#pragma once
// The upgrade panel: a link menu that comes with the main menu and holds one ParamButton per
// upgrade parameter. It adds nothing to BaseMenu; its content is built by its template
// (params_menu_template.h).

#include "framework/menus/base_menu.h"

namespace org::vandrel::corvath {

class ParamsMenu final : public framework::template_::game::menus::BaseMenu {};

}  // namespace org::vandrel::corvath
