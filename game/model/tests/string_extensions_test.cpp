// Duration texts and the fixed-point number text: halves away from zero, the cut to 15
// significant digits, and whole numbers of any length.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "game/model/string_extensions.h"

namespace {

TEST(StringExtensionsTest, MinutesToText) {
  const std::pair<int, const char*> cases[] = {
      {0, ""},           {5, "5m"},           {59, "59m"},        {60, "1h 0m"},      {90, "1h 30m"},
      {1439, "23h 59m"}, {1440, "1d 0h 0m"},  {1441, "1d 0h 1m"}, {1505, "1d 1h 5m"}, {2880, "2d 0h 0m"},
      {-5, ""},          {-1500, ""},         {INT_MIN, ""},      {INT_MAX, "1491308d 2h 7m"},
  };
  for (const auto& [minutes, text] : cases) EXPECT_EQ(StringExtensions::MinutesToText(minutes), text) << minutes;
}

TEST(StringExtensionsTest, SecondsToText) {
  // Negative seconds keep the truncating division and a signed remainder: "-1:-5" padded.
  const std::pair<int, const char*> cases[] = {
      {0, "00:00"}, {5, "00:05"}, {59, "00:59"}, {60, "01:00"}, {125, "02:05"}, {6000, "100:00"}, {-5, "00:-05"}, {-65, "-01:-05"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(StringExtensions::SecondsToText(seconds), text) << seconds;
  EXPECT_EQ(StringExtensions::FormatInteger(LLONG_MIN, 2), "-9223372036854775808");
}

struct FixedCase {
  double value;
  int decimals;
  std::string text;
};

TEST(StringExtensionsTest, FormatFixed) {
  const double inf = std::numeric_limits<double>::infinity();
  const FixedCase cases[] = {
      // Halves go away from zero; a value rounding to zero has no sign.
      {0.0, 0, "0"}, {-0.0, 0, "0"}, {0.4, 0, "0"}, {0.5, 0, "1"}, {1.5, 0, "2"}, {2.5, 0, "3"},
      {-0.4, 0, "0"}, {-0.5, 0, "-1"}, {-2.5, 0, "-3"}, {-1234.5, 0, "-1235"},
      // The cut to 15 significant digits comes first, so a value just below a half can round up.
      {0.49999999999999994, 0, "1"}, {999.4999999999999, 0, "1000"}, {999.499999999999, 0, "999"},
      {100000000000000.5, 0, "100000000000001"}, {1000000000000000.5, 0, "1000000000000000"},
      // Beyond 15 digits the rounded digits are followed by zeros (the exact values are 2^60, 2^100).
      {123456789012345678.0, 0, "123456789012346000"}, {std::ldexp(1.0, 60), 0, "1152921504606850000"},
      {std::ldexp(1.0, 100), 0, "1267650600228230000000000000000"},
      {1e170, 0, "1" + std::string(170, '0')},
      {std::numeric_limits<double>::max(), 0, "179769313486232" + std::string(294, '0')},
      // Decimals.
      {1.005, 2, "1.01"}, {0.125, 2, "0.13"}, {-0.001, 2, "0.00"}, {12.3456, 2, "12.35"}, {123.456, 5, "123.45600"},
      {0.1, 20, "0.1" + std::string(19, '0')}, {1e21, 1, "1" + std::string(21, '0') + ".0"},
      {std::ldexp(1.0, -100), 45, "0." + std::string(30, '0') + "788860905221012"},
      {1e-90, 99, "0." + std::string(89, '0') + "1000000000"},
      {std::numeric_limits<double>::denorm_min(), 2, "0.00"},
      {std::nan(""), 0, "NaN"}, {inf, 2, "Infinity"}, {-inf, 0, "-Infinity"},
  };
  for (const FixedCase& c : cases)
    EXPECT_EQ(StringExtensions::FormatFixed(c.value, c.decimals), c.text) << c.value << " F" << c.decimals;
}

}  // namespace
