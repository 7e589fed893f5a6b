#pragma once
// Where sources find the audio device: one device per running engine, advanced at the start of
// every frame by its unscaled time. Until a backend sets its own, the engine plays headless.

#include <memory>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/headless_audio_device.h"

namespace engine::audio {

class Audio {
 public:
  // The running engine's device; a HeadlessAudioDevice unless SetDevice gave another.
  // Requires a running engine.
  static AudioDevice& Device();
  // Replaces the running engine's device; voices of the old one end with it. Null puts a fresh
  // headless device in.
  static void SetDevice(std::unique_ptr<AudioDevice> device);
  // The running engine's device when it is headless, else null.
  static HeadlessAudioDevice* Headless();
  // The running engine's mixer: no groups until the game gives it its own. Requires a running
  // engine.
  static AudioMixer& Mixer();
};

}  // namespace engine::audio
