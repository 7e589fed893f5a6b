/*
 * Turns environment variables, locale names and one small file into values an AppInfo can carry.
 * For the language, SystemLanguageFromEnvironment picks a variable and LanguageFromLocale maps it
 * to an English name; for the identifier, a file is read or created in the folder the caller
 * passes, which ResolveDataFolder can supply. The functions share no changing state, and an empty
 * variable counts as unset.
 */
#include "engine/core/app_info.h"

#include <cstdlib>
#include <map>
#include <random>

#include "engine/core/file_io.h"

namespace engine {

const char* ToString(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::LINUX_PLAYER: return "Linux";
    case RuntimePlatform::WEB_PLAYER: return "Web";
    case RuntimePlatform::ANDROID: return "Android";
    case RuntimePlatform::IPHONE: return "iOS";
  }
  // Reached only by a value that is none of the enumerators.
  return "Linux";
}

std::string LanguageFromLocale(const std::string& locale) {
  static const std::map<std::string, std::string> languages = {
      {"af", "Afrikaans"}, {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"}, {"ca", "Catalan"},
      {"cs", "Czech"},     {"da", "Danish"},     {"de", "German"},     {"el", "Greek"},     {"en", "English"},
      {"es", "Spanish"},   {"et", "Estonian"},   {"eu", "Basque"},     {"fi", "Finnish"},   {"fo", "Faroese"},
      {"fr", "French"},    {"he", "Hebrew"},     {"hu", "Hungarian"},  {"id", "Indonesian"}, {"is", "Icelandic"},
      {"it", "Italian"},   {"ja", "Japanese"},   {"ko", "Korean"},     {"lt", "Lithuanian"}, {"lv", "Latvian"},
      {"nb", "Norwegian"}, {"nl", "Dutch"},      {"no", "Norwegian"},  {"pl", "Polish"},    {"pt", "Portuguese"},
      {"ro", "Romanian"},  {"ru", "Russian"},    {"sk", "Slovak"},     {"sl", "Slovenian"}, {"sr", "SerboCroatian"},
      {"sv", "Swedish"},   {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"}, {"vi", "Vietnamese"},
      {"zh", "Chinese"},
  };
  // Collects the lowercased text before the first separator: "pt_BR.UTF-8" gives "pt", and "C"
  // gives "c", which the table lacks.
  std::string code;
  for (char c : locale) {
    if (c == '_' || c == '.' || c == '@' || c == '-') break;
    code += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  auto found = languages.find(code);
  return found == languages.end() ? "Unknown" : found->second;
}

std::string SystemLanguageFromEnvironment() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // The first non-empty variable decides even when its language is unknown: LC_ALL=C with
    // LANG=de_DE gives "Unknown", not "German".
    if (value && *value) return LanguageFromLocale(value);
  }
  return "Unknown";
}

std::filesystem::path ResolveDataFolder(const std::optional<std::string>& flag) {
  if (flag && !flag->empty()) return *flag;
  if (const char* dir = std::getenv("CORVATH_DATA_DIR"); dir && *dir) return dir;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "corvath";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "corvath";
  // Without a home folder the result follows the working directory at the time of the call.
  return std::filesystem::current_path() / "corvath-data";
}

std::string DeviceUniqueIdentifier(const std::filesystem::path& dataFolder) {
  const std::filesystem::path file = dataFolder / "device_id";
  // Only the length is checked; a file that is unreadable or of another length leads to a new id.
  if (Result<std::string> stored = ReadFile(file); stored && stored->size() == 32) return *stored;
  std::random_device device;
  static const char digits[] = "0123456789abcdef";
  std::string id;
  // 32 hex digits of 4 bits each make a 128-bit id.
  for (int i = 0; i < 32; ++i) id += digits[device() % 16];
  // An id that cannot be kept still serves this run.
  WriteFileAtomically(file, id);
  return id;
}

}  // namespace engine
