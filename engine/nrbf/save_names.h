#pragma once
// The type and library names our save records carry, as the reference serialiser writes them for
// the game's own classes. Readers accept any library name, so files written by another build of
// the game (another assembly name) still load.

#include <string_view>

namespace engine::nrbf {

constexpr std::string_view SAVE_LIBRARY = "Corvath, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr std::string_view USER_DATA_CLASS = "org.vandrel.pellmoor.models.UserData";
constexpr std::string_view PARAM_DATA_CLASS = "org.vandrel.corvath.ParamData";
// The generic list's name is this, the element's full name and library, then "]]".
constexpr std::string_view LIST_CLASS_PREFIX = "System.Collections.Generic.List`1[[";

}  // namespace engine::nrbf

namespace engine::nrbf {

// Whether a full type name names `shortName` in any namespace ("a.b.UserData" for "UserData").
constexpr bool IsClassNamed(std::string_view fullName, std::string_view shortName) {
  if (fullName == shortName) return true;
  return fullName.size() > shortName.size() && fullName.substr(fullName.size() - shortName.size()) == shortName &&
         fullName[fullName.size() - shortName.size() - 1] == '.';
}

}  // namespace engine::nrbf
