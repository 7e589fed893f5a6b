#include "engine/audio/audio.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/connection.h"
#include "engine/core/device_slot.h"
#include "engine/core/run_singleton.h"

namespace engine::audio {

namespace {

// Advanced by the frame's unscaled time at the start of every frame.
class AudioSlot : public DeviceSlot<AudioDevice, HeadlessAudioDevice> {
 public:
  AudioMixer mixer;

  AudioSlot() {
    Engine& engine = Engine::Current();
    Get().Listen(mixer, Listener{});
    _advance = engine.OnBeginFrame().Subscribe([this, &engine] {
      Get().Listen(mixer, AudioListener::Current());
      Get().Advance(engine.GetTime().UnscaledDeltaTime());
    });
  }

 private:
  ScopedConnection _advance;
};

}  // namespace

AudioDevice& Audio::Device() { return RunSingleton<AudioSlot>::Instance().Get(); }

void Audio::SetDevice(std::unique_ptr<AudioDevice> device) {
  AudioSlot& slot = RunSingleton<AudioSlot>::Instance();
  slot.Replace(std::move(device));
  // Voices started before the next frame already hear the group levels.
  slot.Get().Listen(slot.mixer, AudioListener::Current());
}

AudioMixer& Audio::Mixer() { return RunSingleton<AudioSlot>::Instance().mixer; }

HeadlessAudioDevice* Audio::Headless() { return RunSingleton<AudioSlot>::Instance().GetHeadless(); }

}  // namespace engine::audio
