/*
 * Converts languages to names and back through one table indexed by the enumeration's value, so
 * the table must keep the enumeration's order.
 */
#include "framework/localization/language_id.h"

#include <array>

namespace org::vandrel::framework::models {

namespace {

constexpr std::array<const char*, 43> NAMES = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish",
    "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew",
    "Hungarian", "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian",
    "Norwegian", "Polish", "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian",
    "Spanish", "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese", "ChineseSimplified",
    "ChineseTraditional", "Unknown"};

// Unknown is the last value, 42, so the table has 43 places. Adding a language breaks the build
// here until the length follows; the order is not checked.
static_assert(NAMES.size() == static_cast<std::size_t>(LanguageId::Unknown) + 1);

}  // namespace

const char* ToString(LanguageId id) {
  const auto index = static_cast<std::size_t>(id);
  // A negative value becomes a huge unsigned index, so one comparison covers both ends.
  return index < NAMES.size() ? NAMES[index] : "Unknown";
}

std::optional<LanguageId> LanguageIdFromName(std::string_view name) {
  // "Unknown" is in the table too and yields that value, not an empty result.
  for (std::size_t i = 0; i < NAMES.size(); ++i)
    if (name == NAMES[i]) return static_cast<LanguageId>(i);
  return std::nullopt;
}

std::string LanguageIdNames() {
  std::string names;
  for (const char* name : NAMES) {
    if (!names.empty()) names += ", ";
    names += name;
  }
  return names;
}

}  // namespace org::vandrel::framework::models
