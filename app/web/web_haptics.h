#pragma once
// Haptic feedback in a browser: each kind of feedback as a short vibration pattern.

#include "platform/haptics/haptics.h"

namespace corvath {

class WebHaptics final : public platform::haptics::Haptics {
 public:
  void Play(platform::haptics::Feedback feedback) override;
};

}  // namespace corvath
