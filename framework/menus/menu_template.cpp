/*
 * Makes a type's runtime name readable for messages where the GNU ABI offers demangling.
 */
#include "framework/menus/menu_template.h"

#include <cstdlib>

#if defined(__GNUG__)
#include <cxxabi.h>
#endif

namespace org::vandrel::framework::template_::game::menus {

std::string MenuTypeName(MenuType type) {
  std::string name = type.name();
#if defined(__GNUG__)
  int status = 0;
  char* demangled = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
  if (status == 0 && demangled) name = demangled;
  // The demangler allocates the result with malloc; on failure it is null, which free accepts.
  std::free(demangled);
#endif
  return name;
}

}  // namespace org::vandrel::framework::template_::game::menus
