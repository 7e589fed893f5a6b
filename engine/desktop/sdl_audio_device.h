#pragma once
// Sound through SDL: the default output at 48 kHz in float stereo, fed from SDL's audio thread by
// the engine's mixer (lock-free on both sides, see MixingAudioDevice). Without an output the game
// stays silent on the headless device, after one line in the log.

#include <cstdint>
#include <memory>

#include "engine/audio/mixing_audio_device.h"

namespace engine {
class Engine;
class LogStream;
}  // namespace engine

namespace engine::desktop {

class SdlAudioDevice final : public audio::MixingAudioDevice {
 public:
  static constexpr int OUTPUT_RATE = 48000;

  // The playing device, or null (logged) when SDL has no audio output.
  static std::unique_ptr<SdlAudioDevice> Open(LogStream& log);
  // Stops the callback before the mixer it reads goes.
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

 private:
  SdlAudioDevice() : MixingAudioDevice(OUTPUT_RATE) {}
  static void Feed(void* self, std::uint8_t* stream, int bytes);

  std::uint32_t _device = 0;
};

// Plays the running engine's sound through SDL for as long as it lives, and puts the headless
// device back when it ends (before SDL itself is shut down).
class SdlAudioSession {
 public:
  explicit SdlAudioSession(Engine& engine);
  ~SdlAudioSession();
  SdlAudioSession(const SdlAudioSession&) = delete;
  SdlAudioSession& operator=(const SdlAudioSession&) = delete;

 private:
  bool _open = false;
};

}  // namespace engine::desktop
