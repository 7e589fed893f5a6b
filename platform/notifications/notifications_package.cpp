/*
 * Ties the notifications package to the running engine's run by passing both calls to the run's
 * install slot, which takes shared ownership.
 */
#include "platform/notifications/notifications_package.h"

#include "engine/core/run_singleton.h"

namespace platform::notifications {

NotificationsPackage* NotificationsPackage::Current() { return engine::RunInstalled<NotificationsPackage>::Get(); }

void NotificationsPackage::Install(std::shared_ptr<NotificationsPackage> package) {
  engine::RunInstalled<NotificationsPackage>::Install(std::move(package));
}

}  // namespace platform::notifications
