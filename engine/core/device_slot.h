#pragma once
// The one device of a kind a running engine uses (render, audio), with a headless default. Kept as
// a run-scoped single instance by its user, so a later engine starts with a fresh headless device.

#include <memory>

namespace engine {

template <class Device, class Headless>
class DeviceSlot {
 public:
  DeviceSlot() : _device(std::make_unique<Headless>()) {}

  Device& Get() { return *_device; }
  // Null puts a fresh headless device in.
  void Replace(std::unique_ptr<Device> device) { _device = device ? std::move(device) : std::make_unique<Headless>(); }
  // The device when it is the headless kind, else null.
  Headless* GetHeadless() { return dynamic_cast<Headless*>(_device.get()); }

 private:
  std::unique_ptr<Device> _device;
};

}  // namespace engine
