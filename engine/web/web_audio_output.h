#pragma once
// Sound in the browser, without threads: an AudioContext whose audio callback (a script processor
// on the page's main thread) plays from a ring, and the frame loop, at each device Advance, mixes
// what the ring lacks (WebAudioFeed). The context is made, or resumed, on the page's first
// gesture, since browsers keep sound off until then; it is suspended while the page is hidden.
// Browser only.

#include <memory>
#include <vector>

#include "engine/audio/mixing_audio_device.h"
#include "engine/web/web_audio_feed.h"

namespace engine::web {

class WebAudioOutput final : public audio::MixingAudioDevice {
 public:
  static constexpr int OUTPUT_RATE = 48000;

  // The output, or null when the environment has no Web Audio (node, where the tests run).
  static std::unique_ptr<WebAudioOutput> Open();

  void Advance(float seconds) override;

 private:
  WebAudioOutput();

  WebAudioFeed _feed;
  std::vector<float> _buffer;  // interleaved stereo, sized once for the ring
};

}  // namespace engine::web
