#pragma once
// The parameter of a localized text: "{0}" (also with an alignment or format part, "{0,5}",
// "{0:F0}", which a text parameter ignores) is replaced by it, and "{{" and "}}" stand for literal
// braces. Anything else in braces, such as "{1}" or a lone brace, is left as written: a slip in a
// translation shows, it does not stop the game.

#include <string>
#include <string_view>

namespace org::vandrel::framework::models {

std::string FormatWithParam(std::string_view text, std::string_view param);

}  // namespace org::vandrel::framework::models
