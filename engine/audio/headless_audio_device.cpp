/*
 * Converts each frame's seconds into a whole number of output frames, mixes them in blocks on the
 * calling thread and carries the remainder to the next call.
 */
#include "engine/audio/headless_audio_device.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

namespace {

constexpr int BLOCK_FRAMES = 512;

}  // namespace

void HeadlessAudioDevice::Advance(float seconds) {
  SendChanges();
  Mixer().ResetMeters();
  if (seconds > 0 && std::isfinite(seconds)) {
    // At 8000 Hz, a step of 1/60 s owes about 133.33 frames: 133 are mixed and 0.33 is carried, so
    // timing does not drift.
    _owed += static_cast<double>(seconds) * OutputRate();
    _buffer.resize(2 * BLOCK_FRAMES);
    while (_owed >= 1) {
      const int frames = static_cast<int>(std::min<double>(_owed, BLOCK_FRAMES));
      Render(_buffer.data(), frames);
      _owed -= frames;
    }
  }
  // Orders sent without frames to mix (a zero-length frame) still take effect.
  Render(nullptr, 0);
  CollectEnded();
  KeepTime(seconds);
}

float HeadlessAudioDevice::GroupPeak(const std::string& group) const {
  const auto& names = Groups();
  const auto found = std::find(names.begin(), names.end(), group);
  return found == names.end() ? 0 : Mixer().GroupPeak(static_cast<int>(found - names.begin()));
}

}  // namespace engine::audio
