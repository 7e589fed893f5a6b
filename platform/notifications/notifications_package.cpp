#include "platform/notifications/notifications_package.h"

#include "engine/core/run_singleton.h"

namespace platform::notifications {

namespace {

// The package installed for one engine's run; a later engine starts with none.
struct Slot {
  std::shared_ptr<NotificationsPackage> package;
};

}  // namespace

NotificationsPackage* NotificationsPackage::Current() {
  if (!engine::Engine::HasCurrent()) return nullptr;
  Slot* slot = engine::RunSingleton<Slot>::Existing();
  return slot ? slot->package.get() : nullptr;
}

void NotificationsPackage::Install(std::shared_ptr<NotificationsPackage> package) {
  if (!engine::Engine::HasCurrent()) return;
  engine::RunSingleton<Slot>::Instance().package = std::move(package);
}

}  // namespace platform::notifications
