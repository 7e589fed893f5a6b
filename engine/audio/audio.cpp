#include "engine/audio/audio.h"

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
    _advance = engine.OnBeginFrame().Subscribe([this, &engine] { Get().Advance(engine.GetTime().UnscaledDeltaTime()); });
  }

 private:
  ScopedConnection _advance;
};

}  // namespace

AudioDevice& Audio::Device() { return RunSingleton<AudioSlot>::Instance().Get(); }

void Audio::SetDevice(std::unique_ptr<AudioDevice> device) { RunSingleton<AudioSlot>::Instance().Replace(std::move(device)); }

AudioMixer& Audio::Mixer() { return RunSingleton<AudioSlot>::Instance().mixer; }

HeadlessAudioDevice* Audio::Headless() { return RunSingleton<AudioSlot>::Instance().GetHeadless(); }

}  // namespace engine::audio
