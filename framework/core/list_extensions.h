#pragma once
// Random and set operations on lists. Random numbers come from the engine's shared generator, so a
// seeded engine gives the same results everywhere. Without a running engine the random operations
// change nothing and pick the first index.

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <vector>

#include "engine/core/engine.h"

namespace org::vandrel::framework::extensions {

class ListExtensions {
 public:
  ListExtensions() = delete;

  // Permutes uniformly in place (forward Fisher-Yates); fewer than two elements draw nothing.
  template <class T>
  static void Shuffle(std::vector<T>& ts) {
    const std::size_t n = ts.size();
    if (n < 2 || !engine::Engine::HasCurrent()) return;
    engine::Random& random = engine::Engine::Current().GetRandom();
    for (std::size_t p = 0; p + 1 < n; ++p) {
      const auto j = static_cast<std::size_t>(random.Range(static_cast<int>(p), static_cast<int>(n)));
      // iter_swap also swaps the proxies of std::vector<bool>.
      std::iter_swap(ts.begin() + static_cast<std::ptrdiff_t>(p), ts.begin() + static_cast<std::ptrdiff_t>(j));
    }
  }

  // Removes from `ts` the first element equal to each element of `removed`, in order; elements
  // `ts` does not hold are ignored.
  template <class T>
  static void Remove(std::vector<T>& ts, const std::vector<T>& removed) {
    // A list removed from itself is read from a copy.
    const std::vector<T> copy = &ts == &removed ? removed : std::vector<T>{};
    const std::vector<T>& source = &ts == &removed ? copy : removed;
    for (const T& element : source) {
      auto found = std::find(ts.begin(), ts.end(), element);
      if (found != ts.end()) ts.erase(found);
    }
  }

  // A uniformly chosen element; the element type's empty value (T{}) for an empty list, without a draw.
  template <class T>
    requires std::default_initializable<T>
  static T GetRandom(const std::vector<T>& ts) {
    if (ts.empty()) return T{};
    if (!engine::Engine::HasCurrent()) return ts.front();
    return ts[static_cast<std::size_t>(engine::Engine::Current().GetRandom().Range(0, static_cast<int>(ts.size())))];
  }

  // An index drawn with probability proportional to its weight; 0 for an empty list or when every
  // weight is 0. Weights are expected to be non-negative.
  static int GetRandomWeightsIndex(const std::vector<std::int32_t>& ts);
};

}  // namespace org::vandrel::framework::extensions
