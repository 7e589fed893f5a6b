#pragma once
// The words a number or a duration text puts after its digits, for one language: the magnitude
// suffixes ("1.50 K") and the duration letters ("1h 5m"). Each comes from the language file under
// its key; a key the file lacks keeps the English word, so a half-translated file still reads.

#include <array>
#include <functional>
#include <string>

struct UnitTexts {
  // Thousands to trillions take a language's own words; the letter pairs after them ("aa", "AA")
  // are the genre's and read the same in every language.
  static constexpr int WORD_MAGNITUDES = 4;
  static constexpr std::array<const char*, WORD_MAGNITUDES> MAGNITUDE_KEYS{"number_thousands", "number_millions",
                                                                            "number_billions", "number_trillions"};
  static constexpr const char* DAYS_KEY = "duration_days";
  static constexpr const char* HOURS_KEY = "duration_hours";
  static constexpr const char* MINUTES_KEY = "duration_minutes";

  std::array<std::string, WORD_MAGNITUDES> magnitudes{"K", "M", "B", "T"};  // 10^3, 10^6, 10^9, 10^12
  std::string days = "d";
  std::string hours = "h";
  std::string minutes = "m";

  static const UnitTexts& English();
  // Asks `text` for each key; an answer that is empty or the key itself (a lookup that found
  // nothing) keeps the English word.
  static UnitTexts FromTexts(const std::function<std::string(const std::string& key)>& text);
  // The words of the interface's current language, read again only when the language changes.
  // English before the localization service has its texts. Needs a running engine.
  static const UnitTexts& Current();
};
