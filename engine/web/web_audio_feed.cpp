/*
 * Turns a frame's elapsed time into a count of audio frames, keeping the unpaid fraction between
 * calls only while silent.
 */
#include "engine/web/web_audio_feed.h"

#include <algorithm>
#include <cmath>

namespace engine::web {

WebAudioFeed::WebAudioFeed(int outputRate, int capacityFrames)
    : _rate(std::max(outputRate, 1)), _capacity(std::max(capacityFrames, 0)) {}

int WebAudioFeed::Next(double seconds, int queuedFrames, bool playing) {
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  if (!playing) {
    _owed = std::min(_owed + seconds * _rate, static_cast<double>(_capacity));
    const int frames = static_cast<int>(_owed);
    _owed -= frames;
    return frames;
  }
  _owed = 0;
  // Two frames ahead: one late frame must not empty the ring.
  const double lead = std::clamp(2 * seconds, MIN_LEAD_SECONDS, MAX_LEAD_SECONDS);
  // At 48 kHz a 1/60 s frame is raised to the 0.08 s minimum: 3840 frames, less those queued.
  const int target = std::min(static_cast<int>(lead * _rate), _capacity);
  return std::max(0, target - std::max(queuedFrames, 0));
}

}  // namespace engine::web
