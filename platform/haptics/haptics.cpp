#include "platform/haptics/haptics.h"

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
  return "unknown";
}

Haptics* Haptics::Current() { return engine::RunInstalled<Haptics>::Get(); }

void Haptics::Install(std::shared_ptr<Haptics> haptics) { engine::RunInstalled<Haptics>::Install(std::move(haptics)); }

}  // namespace platform::haptics
