#pragma once
// The desktop's haptics: a desktop cannot vibrate, so each feedback is one line on the engine's
// log stream, "Haptics: light".

#include "engine/core/log_stream.h"
#include "platform/haptics/haptics.h"

namespace platform::haptics {

class LoggingHaptics final : public Haptics {
 public:
  // `log` must outlive these haptics (the engine's stream, which outlives its run's installs).
  explicit LoggingHaptics(engine::LogStream& log) : _log(log) {}
  void Play(Feedback feedback) override;

 private:
  engine::LogStream& _log;
};

}  // namespace platform::haptics
