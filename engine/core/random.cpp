/*
 * Expands one 64-bit seed into four 32-bit words and draws every number by advancing them in
 * NextUInt. Results therefore depend on the order and count of draws: Value takes one, while the
 * integer Range takes none for an empty range and sometimes several. FreshSeed stands apart and
 * leaves the state alone.
 */
#include "engine/core/random.h"

#include <random>

namespace engine {

namespace {
// Advances x through the reference, so Seed's second call yields a different value and the four
// words can't all be zero, a state NextUInt could never leave.
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
// k must be 1 to 31, as a shift by 32 is undefined.
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

Random::Random(std::uint64_t seed) { Seed(seed); }

void Random::Seed(std::uint64_t seed) {
  std::uint64_t a = SplitMix(seed);
  std::uint64_t b = SplitMix(seed);
  _state[0] = static_cast<std::uint32_t>(a);
  _state[1] = static_cast<std::uint32_t>(a >> 32);
  _state[2] = static_cast<std::uint32_t>(b);
  _state[3] = static_cast<std::uint32_t>(b >> 32);
}

std::uint32_t Random::NextUInt() {
  std::uint32_t result = Rotl(_state[1] * 5, 7) * 9;
  std::uint32_t t = _state[1] << 9;
  _state[2] ^= _state[0];
  _state[3] ^= _state[1];
  _state[1] ^= _state[2];
  _state[0] ^= _state[3];
  _state[2] ^= t;
  _state[3] = Rotl(_state[3], 11);
  return result;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widened first because max - min can overflow an int.
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Lemire's multiply-and-reject gives an unbiased pick without division in the common case.
  std::uint64_t product = static_cast<std::uint64_t>(NextUInt()) * span;
  std::uint32_t low = static_cast<std::uint32_t>(product);
  if (low < span) {
    // This is 2^32 mod span; for span 6 it is 4, so low values 0 to 3 are redrawn.
    std::uint32_t threshold = static_cast<std::uint32_t>((0x100000000ULL - span) % span);
    while (low < threshold) {
      product = static_cast<std::uint64_t>(NextUInt()) * span;
      low = static_cast<std::uint32_t>(product);
    }
  }
  // The high half lies in 0..span-1: for Range(1, 7), a draw of 0xC0000000 gives 4 and returns 5.
  return static_cast<int>(min + static_cast<std::int64_t>(product >> 32));
}

// 24 bits fit a float exactly, and the largest draw gives exactly 1.
float Random::Value() { return static_cast<float>(NextUInt() >> 8) / static_cast<float>(0xFFFFFF); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

std::uint64_t Random::FreshSeed() {
  std::random_device device;
  const std::uint32_t drawn = device();
  return drawn == 0 ? 1 : drawn;
}

}  // namespace engine
