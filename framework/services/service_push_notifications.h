#pragma once
// Local reminders: a component on the start-up object. Each time the application loses focus it
// replaces the device's notifications with the configured ones, timed from that moment; each time
// focus comes back it removes them all, delivered or not. It registers its one channel when created;
// start-up then hands it the record with Init.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "framework/models/app_data.h"

namespace platform::notifications {
class NotificationsPackage;
}

namespace org::vandrel::framework::services {

class ServicePushNotifications final : public engine::Component {
 public:
  static constexpr const char* CHANNEL_ID = "default";

  // The component made last; null when it is gone.
  static ServicePushNotifications* Instance() { return _instance.Get(); }

  // Only keeps `data`: nothing is scheduled before the next loss of focus.
  void Init(const models::LocalPushesData& data) { _data = data; }

  void Awake() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool pauseStatus) override;

 private:
  // Where the package is asked for: each reports a missing package once.
  enum Site : unsigned { REGISTER_CHANNEL = 1, FOCUS = 2 };

  void CreateNotifs(platform::notifications::NotificationsPackage& package);
  void CreateNotif(platform::notifications::NotificationsPackage& package, const std::string& title,
                   const std::string& text, float minutes);
  platform::notifications::NotificationsPackage* Package(Site site, const char* title);

  static engine::Handle<ServicePushNotifications> _instance;

  models::LocalPushesData _data;
  unsigned _reportedMissing = 0;
};

}  // namespace org::vandrel::framework::services
