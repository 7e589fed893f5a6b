/*
 * Builds the language list in two stages: FromJson reads and checks the list, then Load attaches
 * each language's text file. A fault in the list fails the whole load, while a fault in a text
 * file is only logged. The texts are parsed here just to report bad lines; what is kept is the raw
 * text.
 */
#include "framework/localization/localizations_data.h"

#include "engine/core/assets.h"
#include "engine/core/log_stream.h"
#include "framework/localization/text_file.h"

namespace org::vandrel::framework::models {

namespace {

LanguageId ReadLanguage(const engine::JsonReader& json, const std::string& field) {
  const std::string name = json.Get<std::string>(field);
  // A failed read has been reported already, so no second message about the name is added.
  if (!json.Ok()) return LanguageId::Unknown;
  if (std::optional<LanguageId> id = LanguageIdFromName(name)) return *id;
  json.Fail(field, "'" + name + "' is not a language; expected one of " + LanguageIdNames());
  return LanguageId::Unknown;
}

// One line for the whole file: the first bad line, and how many more there are.
std::string DescribeProblems(const TextFile& file) {
  // Needs at least one problem. Three of them give the first one's description and "(and 2 more
  // bad lines)".
  std::string text = Describe(file.problems.front());
  if (file.problems.size() > 1) text += " (and " + std::to_string(file.problems.size() - 1) + " more bad lines)";
  return text;
}

}  // namespace

LocalizationsData LocalizationsData::FromJson(const engine::JsonReader& json) {
  LocalizationsData data;
  data.DefaultLanguageId = ReadLanguage(json, "DefaultLanguageId");
  const std::vector<engine::JsonReader> entries = json.Array("Languages");
  for (std::size_t i = 0; i < entries.size(); ++i) {
    LanguageData& language = data.Languages.emplace_back();
    language.Id = ReadLanguage(entries[i], "Id");
    language.FilePath = entries[i].Get<std::string>("File");
    // Only earlier entries are compared, so a pair is reported once. The Ok check keeps two
    // entries that fell back to Unknown from counting as duplicates.
    for (std::size_t j = 0; j < i; ++j)
      if (json.Ok() && data.Languages[j].Id == language.Id)
        entries[i].Fail("Id", std::string(ToString(language.Id)) + " is listed twice");
  }
  bool hasDefault = false;
  for (const LanguageData& language : data.Languages) hasDefault |= language.Id == data.DefaultLanguageId;
  // An empty list fails here as well, because no entry can match the default.
  if (json.Ok() && !hasDefault) json.Fail("DefaultLanguageId", "has no entry in Languages");
  return data;
}

engine::Result<LocalizationsData> LocalizationsData::Load(const engine::Assets& assets, engine::LogStream& log) {
  engine::Result<LocalizationsData> data = assets.Load<LocalizationsData>(ASSET_PATH);
  if (!data) return data;
  for (LanguageData& language : data->Languages) {
    engine::Result<std::string> text = assets.LoadText(language.FilePath);
    if (!text) {
      log.Error(text.Error() + "; the " + ToString(language.Id) + " texts show as their keys");
      continue;
    }
    const std::string name = (assets.Root().filename() / language.FilePath).string();
    if (const TextFile file = ParseTextFile(*text); !file.problems.empty())
      log.Error(engine::FieldError(name, "", DescribeProblems(file)));
    language.File = std::make_shared<const TextAsset>(TextAsset{.name = name, .text = std::move(*text)});
  }
  return data;
}

}  // namespace org::vandrel::framework::models
