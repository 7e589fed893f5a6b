#include "framework/core/list_extensions.h"

#include <limits>

namespace org::vandrel::framework::extensions {

int ListExtensions::GetRandomWeightsIndex(const std::vector<std::int32_t>& ts) {
  // Summed wide so that out-of-range weights cannot overflow; the draw is capped at the int range.
  std::int64_t sum = 0;
  for (std::int32_t weight : ts) sum += weight;
  const std::int64_t cap = std::numeric_limits<std::int32_t>::max();
  const int bound = static_cast<int>(std::clamp<std::int64_t>(sum, 0, cap));
  const int r = engine::Engine::HasCurrent() ? engine::Engine::Current().GetRandom().Range(0, bound) : 0;
  std::int64_t total = 0;
  for (std::size_t i = 0; i < ts.size(); ++i) {
    total += ts[i];
    if (total > r) return static_cast<int>(i);
  }
  return 0;
}

}  // namespace org::vandrel::framework::extensions
