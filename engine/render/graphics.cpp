#include "engine/render/graphics.h"

#include "engine/core/run_singleton.h"

namespace engine::render {

namespace {

// Lives as long as the engine it was made for (a run-scoped single instance), so a later engine
// starts with a fresh headless device.
class DeviceSlot {
 public:
  DeviceSlot() : _device(std::make_unique<HeadlessRenderDevice>()) {
    Engine::Current().OnRender().Subscribe([this] { _device->Present(); });
  }
  RenderDevice& Device() { return *_device; }
  void Replace(std::unique_ptr<RenderDevice> device) {
    _device = device ? std::move(device) : std::make_unique<HeadlessRenderDevice>();
  }

 private:
  std::unique_ptr<RenderDevice> _device;
};

}  // namespace

RenderDevice& Graphics::Device() { return RunSingleton<DeviceSlot>::Instance().Device(); }

void Graphics::SetDevice(std::unique_ptr<RenderDevice> device) {
  RunSingleton<DeviceSlot>::Instance().Replace(std::move(device));
}

HeadlessRenderDevice* Graphics::Headless() { return dynamic_cast<HeadlessRenderDevice*>(&Device()); }

}  // namespace engine::render
