/*
 * Forwards the static calls to one RenderSlot, whose render-point callback asks for the device
 * afresh each time, so one set later is the one presented.
 */
#include "engine/render/graphics.h"

#include "engine/core/connection.h"
#include "engine/core/device_slot.h"
#include "engine/core/run_singleton.h"

namespace engine::render {

namespace {

// Presented at the engine's render point of every frame.
class RenderSlot : public DeviceSlot<RenderDevice, HeadlessRenderDevice> {
 public:
  RenderSlot() {
    _present = Engine::Current().OnRender().Subscribe([this] { Get().Present(); });
  }

 private:
  // The callback captures this, so the subscription must not outlive the slot.
  ScopedConnection _present;
};

}  // namespace

RenderDevice& Graphics::Device() { return RunSingleton<RenderSlot>::Instance().Get(); }

void Graphics::SetDevice(std::unique_ptr<RenderDevice> device) {
  RunSingleton<RenderSlot>::Instance().Replace(std::move(device));
}

HeadlessRenderDevice* Graphics::Headless() { return RunSingleton<RenderSlot>::Instance().GetHeadless(); }

}  // namespace engine::render
