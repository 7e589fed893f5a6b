#pragma once
// The localization list: the default language and the available ones, each with its text file,
// in the order the language switch cycles through them. Loaded from "localization/languages.json",
// whose entries name their text files by asset path.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/json_reader.h"
#include "engine/core/result.h"
#include "framework/localization/language_id.h"

namespace engine {
class Assets;
class LogStream;
}  // namespace engine

namespace org::vandrel::framework::models {

// A text file as the service reads it: its whole text, and its name for messages.
struct TextAsset {
  std::string name;
  std::string text;
};

struct LanguageData {
  LanguageId Id = LanguageId::Unknown;
  std::string FilePath;                    // asset path of the text file
  std::shared_ptr<const TextAsset> File;   // null when the file could not be read
};

struct LocalizationsData {
  static constexpr const char* ASSET_PATH = "localization/languages.json";

  LanguageId DefaultLanguageId = LanguageId::English;
  std::vector<LanguageData> Languages;

  // The list alone; the files stay unread. A default without an entry, a language listed twice or
  // a name that is no language is a bad field.
  static LocalizationsData FromJson(const engine::JsonReader& json);

  // The list and every text file. A bad list fails; a text file that is missing, unreadable or has
  // bad lines is told on `log` as one error naming the file, and the game goes on without it
  // (its keys show as themselves) or with its good lines.
  static engine::Result<LocalizationsData> Load(const engine::Assets& assets, engine::LogStream& log);
};

}  // namespace org::vandrel::framework::models
