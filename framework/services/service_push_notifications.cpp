/*
 * Turns focus changes into cancelled and newly scheduled device notifications. Awake registers the
 * channel that CreateNotif later sends on, and OnApplicationFocus drives the rest from the record
 * in _data. Both get the platform package through Package, which logs its absence, and do without
 * it when it is null.
 */
#include "framework/services/service_push_notifications.h"

#include "framework/core/log.h"
#include "platform/notifications/notifications_package.h"

namespace org::vandrel::framework::services {

using platform::notifications::NotificationsPackage;

engine::Handle<ServicePushNotifications> ServicePushNotifications::_instance;

namespace {
const char* ToText(bool value) { return value ? "True" : "False"; }
}  // namespace

void ServicePushNotifications::Awake() {
  _instance = this;
  NotificationsPackage* package = Package(REGISTER_CHANNEL, "ServicePushNotifications.Awake");
  if (!package) return;
  package->RegisterChannel({
      .id = CHANNEL_ID,
      .name = "Default Channel",
      .description = "Generic notifications",
      .importance = platform::notifications::IMPORTANCE_HIGH,
  });
}

void ServicePushNotifications::OnApplicationFocus(bool hasFocus) {
  Log::S("ServicePushNotifications.OnApplicationFocus", std::string("hasFocus = ") + ToText(hasFocus));
  NotificationsPackage* package = Package(FOCUS, "ServicePushNotifications.OnApplicationFocus");
  if (!package) return;
  package->CancelAllNotifications();
  // The cancel above comes first on both changes, so losing focus repeatedly does not pile up
  // copies of a reminder.
  if (!hasFocus) CreateNotifs(*package);
}

void ServicePushNotifications::OnApplicationPause(bool pauseStatus) {
  // Only logged: scheduling hangs on focus alone.
  Log::S("ServicePushNotifications.OnApplicationPause", std::string("pauseStatus = ") + ToText(pauseStatus));
}

void ServicePushNotifications::CreateNotifs(NotificationsPackage& package) {
  for (const models::LocalPushData& push : _data.LocalPushes) {
    // `!(x > 0)` also skips a delay that is not a number.
    if (push.Title.empty() || push.Description.empty() || !(push.Minutes > 0)) continue;
    CreateNotif(package, push.Title, push.Description, push.Minutes);
  }
}

// The delay is added to the package's own clock, read anew for each reminder.
void ServicePushNotifications::CreateNotif(NotificationsPackage& package, const std::string& title,
                                           const std::string& text, float minutes) {
  package.SendNotification({.title = title, .text = text, .fireTime = platform::notifications::AddMinutes(package.Now(), minutes)},
                           CHANNEL_ID);
}

NotificationsPackage* ServicePushNotifications::Package(Site site, const char* title) {
  NotificationsPackage* package = NotificationsPackage::Current();
  // Each site has its own bit: after Awake reports, the mask is 1, and 1 & FOCUS (2) is 0, so the
  // first focus change still reports and makes it 3. Later calls from either site stay silent.
  if (!package && !(_reportedMissing & site)) {
    _reportedMissing |= site;
    Log::E(title, "no notifications package is installed");
  }
  return package;
}

}  // namespace org::vandrel::framework::services
