#pragma once
// The language of the interface and its texts by key. Init picks the language (this run's choice,
// else the stored one, else the device's, else the list's default) and loads its text file;
// lookups answer from that file; ChangeLanguage switches, stores the choice under
// "CurrentLanguage" and tells listeners. Before Init every lookup returns its key.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/event.h"
#include "framework/localization/language_id.h"
#include "framework/localization/localizations_data.h"
#include "framework/localization/text_file.h"

namespace org::vandrel::framework::services {

class ServiceLocalization {
 public:
  static constexpr std::string_view SEPARATOR = models::TEXT_FILE_SEPARATOR;
  // The key-value store's key of the chosen language's name.
  static constexpr const char* CURRENT_LANGUAGE_KEY = "CurrentLanguage";

  static ServiceLocalization& Instance();

  // Null logs an error and leaves the service uninitialised.
  void Init(std::shared_ptr<const models::LocalizationsData> data);
  // The text for `id`, or `id` itself (logged) when the language has none.
  std::string GetStrById(const std::string& id) const;
  // To a language of the list (else, logged, to the default), stored, then OnChangeLanguage.
  void ChangeLanguage(models::LanguageId id);
  // To the entry after the current one, the first after the last; nothing when the current
  // language has no entry.
  void ChangeNextLanguage();

  // A language for this run only (a command-line choice, say): Init takes it before the stored
  // and the device's one, and does not store it. Set it before Init.
  void SetRunLanguage(std::optional<models::LanguageId> id) { _runLanguage = id; }

  models::LanguageId CurrentLanguage() const { return _currentLanguage; }
  bool IsInit() const { return _isInit; }
  // Raised after each successful ChangeLanguage.
  engine::Sink<> OnChangeLanguage() { return _onChangeLanguage.AsSink(); }

 private:
  models::LanguageId GetLanguage(const std::string& name) const;
  const models::LanguageData* GetLanguageData(models::LanguageId id) const;
  void InitMap(const models::TextAsset* file);
  void ChangeLanguage(models::LanguageId id, bool fallBack);

  bool _isInit = false;
  std::shared_ptr<const models::LocalizationsData> _localizationsData;
  std::unordered_map<std::string, std::string> _textsMap;
  models::LanguageId _currentLanguage = models::LanguageId::Unknown;
  std::optional<models::LanguageId> _runLanguage;
  engine::Event<> _onChangeLanguage;
};

}  // namespace org::vandrel::framework::services
