/*
 * Keeps the haptics object and its on/off switch per engine run, as two separate entries. Callers
 * ask Current for the object and get null while the switch is off, yet the object stays installed
 * and returns when it is switched on again.
 */
#include "platform/haptics/haptics.h"

#include "engine/core/engine.h"
#include "engine/core/run_singleton.h"

namespace platform::haptics {

const char* ToString(Feedback feedback) {
  switch (feedback) {
    case Feedback::WARNING: return "warning";
    case Feedback::FAILURE: return "failure";
    case Feedback::SUCCESS: return "success";
    case Feedback::LIGHT: return "light";
    case Feedback::MEDIUM: return "medium";
    case Feedback::HEAVY: return "heavy";
    case Feedback::DEFAULT: return "default";
    case Feedback::VIBRATE: return "vibrate";
    case Feedback::SELECTION: return "selection";
  }
  // Reached only by a value outside the enumeration, such as one cast from an integer.
  return "unknown";
}

namespace {

struct HapticsSwitch {
  bool enabled = true;
};

}  // namespace

Haptics* Haptics::Current() { return Enabled() ? engine::RunInstalled<Haptics>::Get() : nullptr; }

bool Haptics::Enabled() {
  // No switch stored yet counts as on.
  const HapticsSwitch* state = engine::RunSingleton<HapticsSwitch>::Existing();
  return !state || state->enabled;
}

void Haptics::SetEnabled(bool enabled) {
  if (engine::Engine::HasCurrent()) engine::RunSingleton<HapticsSwitch>::Instance().enabled = enabled;
}

void Haptics::Install(std::shared_ptr<Haptics> haptics) { engine::RunInstalled<Haptics>::Install(std::move(haptics)); }

}  // namespace platform::haptics
