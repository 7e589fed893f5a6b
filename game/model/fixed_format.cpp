// StringExtensions::FormatFixed: the exact decimal value of a double, cut and rounded the way the
// game's number texts were balanced with.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "game/model/string_extensions.h"

namespace {

constexpr int SIGNIFICANT_DIGITS = 15;
constexpr int MAX_DECIMALS = 99;

// value = 0.d1 d2 d3 ... × 10^scale; no leading zeros, an empty digit list is zero.
struct DecimalDigits {
  std::string digits;
  int scale = 0;
};

// Natural number in base 10^9, least significant limb first: multiplying by small factors and
// writing the decimal text need no division.
class BigDecimal {
 public:
  explicit BigDecimal(std::uint64_t value) {
    do {
      _limbs.push_back(static_cast<std::uint32_t>(value % BASE));
      value /= BASE;
    } while (value > 0);
  }

  // Limbs stay below 2^30, so a factor up to 2^32 keeps limb × factor + carry inside 64 bits.
  void Multiply(std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : _limbs) {
      const std::uint64_t product = limb * factor + carry;
      limb = static_cast<std::uint32_t>(product % BASE);
      carry = product / BASE;
    }
    while (carry > 0) {
      _limbs.push_back(static_cast<std::uint32_t>(carry % BASE));
      carry /= BASE;
    }
  }
  void MultiplyByPower(std::uint64_t base, int exponent, std::uint64_t chunk, int chunkExponent) {
    for (; exponent >= chunkExponent; exponent -= chunkExponent) Multiply(chunk);
    for (; exponent > 0; --exponent) Multiply(base);
  }

  std::string Text() const {
    std::string text = std::to_string(_limbs.back());
    for (auto limb = _limbs.rbegin() + 1; limb != _limbs.rend(); ++limb) {
      const std::string part = std::to_string(*limb);
      text.append(9 - part.size(), '0').append(part);
    }
    return text;
  }

 private:
  static constexpr std::uint64_t BASE = 1'000'000'000;
  std::vector<std::uint32_t> _limbs;
};

// Every digit of a positive finite double: it is M × 2^e exactly, and for e < 0 that equals
// M × 5^-e / 10^-e, so a whole number times small factors gives all the digits.
DecimalDigits ExactDigits(double magnitude) {
  int exponent = 0;
  const double fraction = std::frexp(magnitude, &exponent);
  auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  int binaryExponent = exponent - 53;
  while ((mantissa & 1) == 0) {
    mantissa >>= 1;
    ++binaryExponent;
  }
  BigDecimal number(mantissa);
  int fractionDigits = 0;
  if (binaryExponent >= 0) {
    number.MultiplyByPower(2, binaryExponent, 1ULL << 32, 32);
  } else {
    fractionDigits = -binaryExponent;
    number.MultiplyByPower(5, fractionDigits, 1220703125ULL, 13);  // 5^13
  }
  DecimalDigits result{number.Text(), 0};
  result.scale = static_cast<int>(result.digits.size()) - fractionDigits;
  while (!result.digits.empty() && result.digits.back() == '0') result.digits.pop_back();
  return result;
}

// Keeps the digits before `position` (counted from the first significant digit), rounding half
// away from zero on the digit at `position`; drops trailing zeros; all gone means zero.
void RoundAt(DecimalDigits& number, int position) {
  std::string& digits = number.digits;
  int kept = std::clamp(position, 0, static_cast<int>(digits.size()));
  if (position >= 0 && kept == position && kept < static_cast<int>(digits.size()) && digits[kept] >= '5') {
    while (kept > 0 && digits[kept - 1] == '9') --kept;
    if (kept > 0) {
      ++digits[kept - 1];
    } else {
      ++number.scale;
      digits[0] = '1';
      kept = 1;
    }
  } else {
    while (kept > 0 && digits[kept - 1] == '0') --kept;
  }
  digits.resize(kept);
  if (kept == 0) number.scale = 0;
}

}  // namespace

std::string StringExtensions::FormatFixed(double value, int decimals) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  decimals = std::clamp(decimals, 0, MAX_DECIMALS);

  const double magnitude = std::fabs(value);
  DecimalDigits number;
  // Far below half a unit of the last place nothing can round up, and the exact expansion of tiny
  // values is long.
  if (magnitude >= 0.4 * std::pow(10.0, -decimals)) {
    number = ExactDigits(magnitude);
    RoundAt(number, SIGNIFICANT_DIGITS);
    RoundAt(number, number.scale + decimals);
  }

  const std::string& digits = number.digits;
  auto digitAt = [&](int index) { return index >= 0 && index < static_cast<int>(digits.size()) ? digits[index] : '0'; };
  std::string text;
  if (value < 0 && !digits.empty()) text = "-";
  if (number.scale <= 0) text += '0';
  for (int i = 0; i < number.scale; ++i) text += digitAt(i);
  if (decimals > 0) {
    text += '.';
    for (int i = 0; i < decimals; ++i) text += digitAt(number.scale + i);
  }
  return text;
}
