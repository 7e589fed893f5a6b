#pragma once
// How much the browser's frame loop mixes each frame. There is no audio thread: the page's audio
// callback plays from a ring the frame loop tops up, so the ring holds a little more than the
// longest gap between frames. While nothing plays (before the first gesture, page hidden) the
// mixer still runs for each frame's time and the sound is thrown away, so voices end on time and
// their clips are freed. Knows nothing of the browser; built and tested natively too.

namespace engine::web {

class WebAudioFeed {
 public:
  static constexpr double MIN_LEAD_SECONDS = 0.08;
  static constexpr double MAX_LEAD_SECONDS = 0.4;

  // `capacityFrames` is the ring's size in stereo frames.
  WebAudioFeed(int outputRate, int capacityFrames);

  // Frames to mix after a frame of `seconds`, with `queuedFrames` still in the ring. When
  // `playing`, enough to fill the ring up to the lead; else the frame's own time, to discard.
  int Next(double seconds, int queuedFrames, bool playing);

 private:
  int _rate;
  int _capacity;
  double _owed = 0;  // frames of discarded time not yet mixed (fractions carry over)
};

}  // namespace engine::web
