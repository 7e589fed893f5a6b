#pragma once
// The device's local notifications as the framework sees them: channels that notifications are
// sent on, notifications due at a local wall-clock time, and cancelling every one of the
// application's notifications, scheduled or shown. One package serves a run: the program installs
// it (the desktop window's, or a recording one in tests and headless runs) before start-up.

#include <functional>
#include <memory>
#include <string>

#include "platform/notifications/local_clock.h"

namespace platform::notifications {

// Importance on the package's scale.
constexpr int IMPORTANCE_NONE = 0;
constexpr int IMPORTANCE_LOW = 2;
constexpr int IMPORTANCE_DEFAULT = 3;
constexpr int IMPORTANCE_HIGH = 4;

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = IMPORTANCE_DEFAULT;
};

struct Notification {
  std::string title;
  std::string text;
  LocalTime fireTime;  // when it is due, on the device's local clock
};

class NotificationsPackage {
 public:
  using Clock = std::function<LocalTime()>;

  virtual ~NotificationsPackage() = default;

  // Registering an identifier again replaces that channel's settings.
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  virtual void SendNotification(const Notification& notification, const std::string& channelId) = 0;
  // Removes every notification of the application, those scheduled and those already shown.
  virtual void CancelAllNotifications() = 0;

  // The device's current local date and time.
  LocalTime Now() const { return _clock(); }
  // Tests fix the clock here; null restores the device's.
  void SetClock(Clock clock) { _clock = clock ? std::move(clock) : Clock(&LocalClock::now); }

  // The package of the running engine's run; null when none is installed.
  static NotificationsPackage* Current();
  // Installs `package` for the rest of the running engine's run (null uninstalls). Without a
  // running engine it does nothing.
  static void Install(std::shared_ptr<NotificationsPackage> package);

 private:
  Clock _clock = &LocalClock::now;
};

}  // namespace platform::notifications
