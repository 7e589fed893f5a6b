/*
 * Keeps one set of unit words per engine run and rebuilds it on demand. The set is tagged with the
 * language it was read for and with whether the localization service was initialised at that time.
 * Current compares both tags with the service's present state and goes through FromTexts, or
 * copies the English words, only when one differs.
 */
#include "game/model/unit_texts.h"

#include "engine/core/run_singleton.h"
#include "framework/localization/service_localization.h"

namespace {

using org::vandrel::framework::models::LanguageId;
using org::vandrel::framework::services::ServiceLocalization;

// The words of the language they were read for; a label asks on every number it shows.
struct CurrentUnitTexts {
  UnitTexts units;
  bool read = false;
  bool fromService = false;
  LanguageId language = LanguageId::Unknown;
};

// `word` comes in holding its English default: for the key "duration_days", the answers "" and
// "duration_days" both leave "d" in place.
void Take(const std::function<std::string(const std::string&)>& text, const char* key, std::string& word) {
  std::string found = text(key);
  if (!found.empty() && found != key) word = std::move(found);
}

}  // namespace

const UnitTexts& UnitTexts::English() {
  static const UnitTexts english;
  return english;
}

UnitTexts UnitTexts::FromTexts(const std::function<std::string(const std::string& key)>& text) {
  UnitTexts units;
  for (int i = 0; i < WORD_MAGNITUDES; ++i) Take(text, MAGNITUDE_KEYS[i], units.magnitudes[i]);
  Take(text, DAYS_KEY, units.days);
  Take(text, HOURS_KEY, units.hours);
  Take(text, MINUTES_KEY, units.minutes);
  return units;
}

// The reference is to the kept set, whose words a later call replaces in place after a language
// change. Copy it to hold on to the old words.
const UnitTexts& UnitTexts::Current() {
  const ServiceLocalization& service = ServiceLocalization::Instance();
  CurrentUnitTexts& current = engine::RunSingleton<CurrentUnitTexts>::Instance();
  // The language alone is not enough: the service can become initialised while its language value
  // stays the same, and the English words stored before that would then remain.
  const bool fresh =
      current.read && current.fromService == service.IsInit() && current.language == service.CurrentLanguage();
  if (fresh) return current.units;
  current.units = service.IsInit() ? FromTexts([&](const std::string& key) { return service.GetStrById(key); })
                                   : English();
  current.read = true;
  current.fromService = service.IsInit();
  current.language = service.CurrentLanguage();
  return current.units;
}
