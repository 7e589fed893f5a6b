// StringExtensions::FormatFixed: the exact decimal value of a double, cut and rounded the way the
// game's number texts were balanced with.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "game/model/string_extensions.h"

namespace {

constexpr int SIGNIFICANT_DIGITS = 15;
constexpr int MAX_DECIMALS = 99;

// Limbs and digits live in fixed buffers, so formatting a number allocates nothing but the text it
// returns: the widest exact expansion of a double (a subnormal's 767 significant digits) fits.
constexpr int MAX_LIMBS = 128;
constexpr int MAX_DIGITS = MAX_LIMBS * 9;

// value = 0.d1 d2 d3 ... × 10^scale; no leading zeros, no digits is zero.
struct DecimalDigits {
  std::array<char, MAX_DIGITS> digits{};
  int size = 0;
  int scale = 0;
};

// Natural number in base 10^9, least significant limb first: multiplying by small factors and
// writing the decimal text need no division.
class BigDecimal {
 public:
  explicit BigDecimal(std::uint64_t value) {
    do {
      Append(static_cast<std::uint32_t>(value % BASE));
      value /= BASE;
    } while (value > 0);
  }

  // Limbs stay below 2^30, so a factor up to 2^32 keeps limb × factor + carry inside 64 bits.
  void Multiply(std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (int i = 0; i < _count; ++i) {
      const std::uint64_t product = _limbs[i] * factor + carry;
      _limbs[i] = static_cast<std::uint32_t>(product % BASE);
      carry = product / BASE;
    }
    while (carry > 0) {
      Append(static_cast<std::uint32_t>(carry % BASE));
      carry /= BASE;
    }
  }
  void MultiplyByPower(std::uint64_t base, int exponent, std::uint64_t chunk, int chunkExponent) {
    for (; exponent >= chunkExponent; exponent -= chunkExponent) Multiply(chunk);
    for (; exponent > 0; --exponent) Multiply(base);
  }

  // Writes the decimal digits, most significant first, and returns how many.
  int Write(std::array<char, MAX_DIGITS>& out) const {
    int size = 0;
    char part[10];
    const int head = std::snprintf(part, sizeof part, "%u", static_cast<unsigned>(_limbs[_count - 1]));
    for (int i = 0; i < head; ++i) out[size++] = part[i];
    for (int limb = _count - 2; limb >= 0; --limb) {
      std::uint32_t value = _limbs[limb];
      for (int i = 8; i >= 0; --i, value /= 10) out[size + i] = static_cast<char>('0' + value % 10);
      size += 9;
    }
    return size;
  }

 private:
  void Append(std::uint32_t limb) {
    // Never reached for a finite double; dropping a limb only loses digits of a malformed value.
    if (_count < MAX_LIMBS) _limbs[_count++] = limb;
  }

  static constexpr std::uint64_t BASE = 1'000'000'000;
  std::array<std::uint32_t, MAX_LIMBS> _limbs{};
  int _count = 0;
};

// Every digit of a positive finite double: it is M × 2^e exactly, and for e < 0 that equals
// M × 5^-e / 10^-e, so a whole number times small factors gives all the digits.
void ExactDigits(double magnitude, DecimalDigits& result) {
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
  result.size = number.Write(result.digits);
  result.scale = result.size - fractionDigits;
  while (result.size > 0 && result.digits[result.size - 1] == '0') --result.size;
}

// Keeps the digits before `position` (counted from the first significant digit), rounding half
// away from zero on the digit at `position`; drops trailing zeros; all gone means zero.
void RoundAt(DecimalDigits& number, int position) {
  auto& digits = number.digits;
  int kept = std::clamp(position, 0, number.size);
  if (position >= 0 && kept == position && kept < number.size && digits[kept] >= '5') {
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
  number.size = kept;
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
    ExactDigits(magnitude, number);
    RoundAt(number, SIGNIFICANT_DIGITS);
    RoundAt(number, number.scale + decimals);
  }

  auto digitAt = [&](int index) { return index >= 0 && index < number.size ? number.digits[index] : '0'; };
  const bool negative = value < 0 && number.size > 0;
  const int whole = std::max(number.scale, 1);
  std::string text;
  text.reserve(static_cast<std::size_t>(negative + whole + (decimals > 0 ? decimals + 1 : 0)));
  if (negative) text += '-';
  if (number.scale <= 0) text += '0';
  for (int i = 0; i < number.scale; ++i) text += digitAt(i);
  if (decimals > 0) {
    text += '.';
    for (int i = 0; i < decimals; ++i) text += digitAt(number.scale + i);
  }
  return text;
}
