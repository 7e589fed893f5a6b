#pragma once
// Haptics that only keep what they were asked to play, in order. For tests and headless runs.

#include <vector>

#include "platform/haptics/haptics.h"

namespace platform::haptics {

class RecordingHaptics final : public Haptics {
 public:
  void Play(Feedback feedback) override { _played.push_back(feedback); }
  const std::vector<Feedback>& Played() const { return _played; }

 private:
  std::vector<Feedback> _played;
};

}  // namespace platform::haptics
