#pragma once
// The desktop window's notifications package. The desktop has no scheduler that outlives the
// program, so the package keeps the scheduled notifications itself and, while the program runs,
// shows each one once it is due: about once a second of real time, from the engine's frames.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/engine.h"
#include "platform/desktop_notifications/notification_presenter.h"
#include "platform/notifications/notifications_package.h"

namespace platform::desktop_notifications {

class DesktopNotifications final : public notifications::NotificationsPackage {
 public:
  static constexpr double CHECK_INTERVAL_SECONDS = 1.0;

  // Checks on `engine`'s frames while both live. A null `presenter` is the system one.
  explicit DesktopNotifications(engine::Engine& engine, std::unique_ptr<NotificationPresenter> presenter = nullptr);
  ~DesktopNotifications() override;
  DesktopNotifications(const DesktopNotifications&) = delete;
  DesktopNotifications& operator=(const DesktopNotifications&) = delete;

  void RegisterChannel(const notifications::NotificationChannel& channel) override;
  // A notification on a channel never registered is shown at the default importance.
  void SendNotification(const notifications::Notification& notification, const std::string& channelId) override;
  void CancelAllNotifications() override;

  // Shows every scheduled notification due by Now(), earliest first, and forgets it.
  void ShowDue();
  std::size_t ScheduledCount() const { return _scheduled.size(); }

 private:
  struct Scheduled {
    notifications::Notification notification;
    int importance;
  };

  engine::Engine& _engine;
  std::unique_ptr<NotificationPresenter> _presenter;
  std::unordered_map<std::string, int> _importanceByChannel;
  std::vector<Scheduled> _scheduled;  // in the order sent
  double _lastCheck = 0;              // real time of the last check
  engine::Action _onBeginFrame;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace platform::desktop_notifications
