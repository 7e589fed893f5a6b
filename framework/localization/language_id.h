#pragma once
// The platform's languages. The chosen one is stored by name, so the names and their order are
// fixed: a renamed value would lose every player's choice.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace org::vandrel::framework::models {

enum class LanguageId : std::int32_t {
  Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English,
  Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian,
  Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian,
  Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified,
  ChineseTraditional, Unknown
};

// "English"; "Unknown" for a value outside the enumeration.
const char* ToString(LanguageId id);
// The value whose name is exactly `name` (case-sensitive), or none.
std::optional<LanguageId> LanguageIdFromName(std::string_view name);
// Every name in ascending order, joined by ", ": for messages that list the choices.
std::string LanguageIdNames();

}  // namespace org::vandrel::framework::models
