#pragma once
// Number and duration texts as the game shows them. The fixed-point and zero-padded forms follow the
// composite formats "{0:F<n>}" and "{0:D<n>}" of the number formatting the game was balanced with.

#include <string>

struct UnitTexts;

struct StringExtensions {
  // "1d 1h 5m", "1h 0m", "5m"; days and hours only from the first non-zero unit on; empty for 0
  // and for negative minutes.
  static std::string MinutesToText(int minutes);
  // The same with a language's letters: "1д 1ч 5м".
  static std::string MinutesToText(int minutes, const UnitTexts& units);
  // "mm:ss" with at least two digits each: 125 → "02:05", 6000 → "100:00".
  static std::string SecondsToText(int seconds);

  // "{0:F<decimals>}": the value is first cut to 15 significant digits (the fifteenth rounded half
  // away from zero, later digits written as zeros), then rounded half away from zero to `decimals`
  // places (clamped to 0..99). No grouping; "-" only when the rounded value is not zero;
  // "NaN", "Infinity", "-Infinity" for values that are not finite.
  static std::string FormatFixed(double value, int decimals);
  // "{0:D<minDigits>}": at least `minDigits` digits, zero-padded, a leading "-" for negatives.
  static std::string FormatInteger(long long value, int minDigits);
};
