#pragma once
// The type and library names the game's save records carry, as the reference serialiser writes
// them for the game's own classes. Readers accept any library name and namespace, so files written
// by another build of the game (another assembly name) still load.

#include <string_view>

namespace org::vandrel::corvath {

constexpr std::string_view SAVE_LIBRARY = "Corvath, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr std::string_view USER_DATA_CLASS = "org.vandrel.pellmoor.models.UserData";
constexpr std::string_view PARAM_DATA_CLASS = "org.vandrel.corvath.ParamData";

}  // namespace org::vandrel::corvath
