/*
 * Keeps the current language's texts in a map and answers lookups from it. Init chooses the
 * language by the run's own setting, then the stored choice, then the system language, and InitMap
 * fills the map from that language's file. ChangeLanguage refills the map and stores the choice
 * before it raises the event, so subscribers already read the new texts.
 */
#include "framework/localization/service_localization.h"

#include "engine/core/engine.h"
#include "engine/core/run_singleton.h"
#include "framework/core/log.h"

namespace org::vandrel::framework::services {

using models::LanguageData;
using models::LanguageId;
using models::ToString;

ServiceLocalization& ServiceLocalization::Instance() { return engine::RunSingleton<ServiceLocalization>::Instance(); }

void ServiceLocalization::Init(std::shared_ptr<const models::LocalizationsData> data) {
  if (!data) {
    Log::E("ServiceLocalization.Init", "data is null");
    return;
  }
  _isInit = true;
  _localizationsData = std::move(data);
  // InitMap returns early when there is no file, so without this a repeated Init could leave the
  // texts of the previous data in place.
  _textsMap.clear();

  engine::Engine& engine = engine::Engine::Current();
  const std::string& systemLanguage = engine.App().systemLanguage;
  std::string name = systemLanguage;
  if (_runLanguage) name = ToString(*_runLanguage);
  else if (engine.Store().HasKey(CURRENT_LANGUAGE_KEY)) name = engine.Store().GetString(CURRENT_LANGUAGE_KEY);
  // A name that matches no language exactly, such as "english" in lower case, gives the default
  // language.
  _currentLanguage = GetLanguage(name);
  Log::S("ServiceLocalization.Init", "system language = " + systemLanguage);

  if (const LanguageData* language = GetLanguageData(_currentLanguage)) {
    Log::S("ServiceLocalization.Init", std::string("CurrentLanguage = ") + ToString(_currentLanguage));
    InitMap(language->File.get());
    return;
  }
  // Reached when the language is known but not listed: with a stored "Thai" and a list of English
  // and Russian, the default is used. The stored choice stays as it was.
  const LanguageId fallback = _localizationsData->DefaultLanguageId;
  Log::S("ServiceLocalization.Init", std::string("CurrentLanguage default = ") + ToString(fallback));
  if (const LanguageData* language = GetLanguageData(fallback)) {
    _currentLanguage = fallback;
    InitMap(language->File.get());
    return;
  }
  Log::E("ServiceLocalization.Init", "not find languageData for id = " + systemLanguage);
}

std::string ServiceLocalization::GetStrById(const std::string& id) const {
  // Before Init every lookup gives back its key without an error.
  if (!_isInit) return id;
  if (id.empty()) {
    Log::E("ServiceLocalization.GetStrById", "id is null or empty");
    return id;
  }
  if (auto found = _textsMap.find(id); found != _textsMap.end()) return found->second;
  Log::E("ServiceLocalization.GetStrById",
         "not find str for id '" + id + "' for language '" + ToString(_currentLanguage) + "'");
  // The key stands in for the missing text, so the gap is visible on screen as well as in the log.
  return id;
}

void ServiceLocalization::ChangeLanguage(LanguageId id) { ChangeLanguage(id, true); }

void ServiceLocalization::ChangeLanguage(LanguageId id, bool fallBack) {
  if (const LanguageData* language = GetLanguageData(id)) {
    _currentLanguage = id;
    InitMap(language->File.get());
    // Stored by name, the form in which Init reads it back.
    engine::Engine::Current().Store().SetString(CURRENT_LANGUAGE_KEY, ToString(id));
    _onChangeLanguage.Raise();
    return;
  }
  Log::E("ServiceLocalization.ChangeLanguage", std::string("no language data for id '") + ToString(id) + "'");
  // A list without its default has nowhere to fall back to: once is enough.
  if (fallBack && _localizationsData) ChangeLanguage(_localizationsData->DefaultLanguageId, false);
}

void ServiceLocalization::ChangeNextLanguage() {
  if (!_localizationsData) return;
  const std::vector<LanguageData>& languages = _localizationsData->Languages;
  for (std::size_t i = 0; i < languages.size(); ++i) {
    if (languages[i].Id != _currentLanguage) continue;
    // The remainder wraps from the last entry to the first: with three languages, index 2 leads to
    // (2 + 1) % 3 = 0. A current language that is not listed changes nothing.
    ChangeLanguage(languages[(i + 1) % languages.size()].Id);
    return;
  }
}

LanguageId ServiceLocalization::GetLanguage(const std::string& name) const {
  if (std::optional<LanguageId> id = models::LanguageIdFromName(name)) return *id;
  return _localizationsData ? _localizationsData->DefaultLanguageId : LanguageId::Unknown;
}

// The pointer refers into the shared list and is valid only while _localizationsData holds that
// list.
const LanguageData* ServiceLocalization::GetLanguageData(LanguageId id) const {
  if (!_localizationsData) return nullptr;
  for (const LanguageData& language : _localizationsData->Languages)
    if (language.Id == id) return &language;
  return nullptr;
}

void ServiceLocalization::InitMap(const models::TextAsset* file) {
  if (!file) {
    Log::E("ServiceLocalization.InitMap", "textAsset is null");
    return;
  }
  _textsMap.clear();
  models::TextFile parsed = models::ParseTextFile(file->text);
  // Bad lines are logged one by one on each fill, and the good pairs of the same file are still
  // used.
  for (const models::TextFileProblem& problem : parsed.problems) {
    if (problem.kind == models::TextFileProblem::Kind::DUPLICATE_KEY)
      Log::E("ServiceLocalization.InitMap", "Duplicate key '" + problem.key + "'");
    else
      Log::E("ServiceLocalization.InitMap", "Wrong pair key = '" + problem.key + "'   value = '" + problem.text + "'");
  }
  for (auto& [key, text] : parsed.pairs) _textsMap.emplace(std::move(key), std::move(text));
}

}  // namespace org::vandrel::framework::services
