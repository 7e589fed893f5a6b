#pragma once
// Upper case of UTF-8 text for the scripts the interface's font draws: Latin (with Latin-1 and
// Latin Extended-A), Greek and Cyrillic. Letters without a single upper-case form (such as "ß")
// and bytes that are not valid UTF-8 are kept as they are.

#include <string>
#include <string_view>

namespace org::vandrel::framework::models {

std::string ToUpperUtf8(std::string_view text);

}  // namespace org::vandrel::framework::models
