/*
 * Builds the game's duration and number texts from whole minutes, seconds and integers; the
 * minutes form without units delegates to the one with them, and the clock form pads through
 * FormatInteger.
 */
#include "game/model/string_extensions.h"

#include "game/model/unit_texts.h"

std::string StringExtensions::MinutesToText(int minutes) { return MinutesToText(minutes, UnitTexts::English()); }

std::string StringExtensions::MinutesToText(int minutes, const UnitTexts& units) {
  std::string text;
  const int days = minutes / 1440;
  if (minutes >= 1440) text = std::to_string(days) + units.days + " ";
  const int hours = minutes / 60 - days * 24;
  // Once a larger unit is written, zeros after it stay: 1440 minutes leave 24 - 24 = 0 hours,
  // giving "1d 0h 0m".
  if (hours > 0 || !text.empty()) text += std::to_string(hours) + units.hours + " ";
  const int rest = minutes % 60;
  if (rest > 0 || !text.empty()) text += std::to_string(rest) + units.minutes;
  return text;
}

std::string StringExtensions::SecondsToText(int seconds) {
  return FormatInteger(seconds / 60, 2) + ":" + FormatInteger(seconds % 60, 2);
}

std::string StringExtensions::FormatInteger(long long value, int minDigits) {
  // Unsigned magnitude, so the most negative value has a magnitude too.
  const bool negative = value < 0;
  const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value) : value;
  std::string digits = std::to_string(magnitude);
  // The sign is not counted: -5 with two digits becomes "-05".
  if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, minDigits - digits.size(), '0');
  return negative ? "-" + digits : digits;
}
