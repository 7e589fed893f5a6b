/*
 * Picks a fixed vibration pattern for the feedback and passes it to the browser in a single call.
 */
#include "app/web/web_haptics.h"

#include <span>

#include "engine/web/vibration.h"

namespace corvath {

using platform::haptics::Feedback;

void WebHaptics::Play(Feedback feedback) {
  // Milliseconds on, off, on...: impacts are one pulse by weight, notifications a short rhythm.
  static constexpr int LIGHT[] = {10}, MEDIUM[] = {20}, HEAVY[] = {40}, SELECTION[] = {5}, DEFAULT[] = {30},
                       VIBRATE[] = {200}, SUCCESS[] = {15, 60, 15}, WARNING[] = {30, 60, 30},
                       FAILURE[] = {40, 50, 40, 50, 40};
  // The arrays are static, so the span still points at live data after the switch.
  std::span<const int> pattern;
  switch (feedback) {
    case Feedback::LIGHT: pattern = LIGHT; break;
    case Feedback::MEDIUM: pattern = MEDIUM; break;
    case Feedback::HEAVY: pattern = HEAVY; break;
    case Feedback::SELECTION: pattern = SELECTION; break;
    case Feedback::DEFAULT: pattern = DEFAULT; break;
    case Feedback::VIBRATE: pattern = VIBRATE; break;
    case Feedback::SUCCESS: pattern = SUCCESS; break;
    case Feedback::WARNING: pattern = WARNING; break;
    // Three pulses of 40 ms with two gaps of 50 ms, 220 ms in all.
    case Feedback::FAILURE: pattern = FAILURE; break;
  }
  engine::web::Vibrate(pattern);
}

}  // namespace corvath
