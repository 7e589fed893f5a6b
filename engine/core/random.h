#pragma once
// The shared random generator (xoshiro128**). The same seed gives the same sequence on every
// platform and standard library, which std's distributions do not promise.

#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0x5eedc0ffee);
  void Seed(std::uint64_t seed);

  // Uniform in [min, max); `min` when max <= min.
  int Range(int min, int max);
  // Uniform in [min, max], both ends included.
  float Range(float min, float max);
  // Uniform in [0, 1].
  float Value();
  std::uint32_t NextUInt();

  // A seed from the system's entropy, from 1 to 2^32 - 1: short enough to read out and type back.
  static std::uint64_t FreshSeed();

 private:
  std::uint32_t _state[4];
};

}  // namespace engine
