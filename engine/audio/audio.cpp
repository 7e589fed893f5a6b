#include "engine/audio/audio.h"

#include "engine/core/run_singleton.h"

namespace engine::audio {

namespace {

// Lives as long as the engine it was made for, so a later engine starts with a fresh device.
class DeviceSlot {
 public:
  DeviceSlot() : _device(std::make_unique<HeadlessAudioDevice>()) {
    Engine& engine = Engine::Current();
    engine.OnBeginFrame().Subscribe([this, &engine] { _device->Advance(engine.GetTime().UnscaledDeltaTime()); });
  }
  AudioDevice& Device() { return *_device; }
  void Replace(std::unique_ptr<AudioDevice> device) {
    _device = device ? std::move(device) : std::make_unique<HeadlessAudioDevice>();
  }

 private:
  std::unique_ptr<AudioDevice> _device;
};

}  // namespace

AudioDevice& Audio::Device() { return RunSingleton<DeviceSlot>::Instance().Device(); }

void Audio::SetDevice(std::unique_ptr<AudioDevice> device) {
  RunSingleton<DeviceSlot>::Instance().Replace(std::move(device));
}

HeadlessAudioDevice* Audio::Headless() { return dynamic_cast<HeadlessAudioDevice*>(&Device()); }

}  // namespace engine::audio
