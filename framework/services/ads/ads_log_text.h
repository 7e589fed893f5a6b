#pragma once
// How the ads code writes values into its log messages: booleans as "True" / "False", numbers in
// their shortest plain form ("5", "2.5", "50").

#include <sstream>
#include <string>

namespace org::vandrel::framework::services::ads::detail {

inline const char* BoolText(bool value) { return value ? "True" : "False"; }

inline std::string NumberText(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace org::vandrel::framework::services::ads::detail
