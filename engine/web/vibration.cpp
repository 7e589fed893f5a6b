/*
 * Copies the durations from the program's memory into a JavaScript array, which the browser can
 * read.
 */
#include "engine/web/vibration.h"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(void, corvath_vibrate, (const int* pattern, int count), {
  if (typeof navigator === "undefined" || !navigator.vibrate) return;
  const steps = [];
  for (let i = 0; i < count; ++i) steps.push(HEAP32[(pattern >> 2) + i]);
  try { navigator.vibrate(steps); } catch (error) {}
});
// clang-format on

namespace engine::web {

void Vibrate(std::span<const int> pattern) {
  // An empty list would cancel a vibration already running, so it is not passed on.
  if (pattern.empty()) return;
  corvath_vibrate(pattern.data(), static_cast<int>(pattern.size()));
}

}  // namespace engine::web
