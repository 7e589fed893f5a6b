#pragma once
// What puts a due notification in front of the user, behind the desktop package: the desktop's
// notification service, or a line on the engine's log stream where there is none.

#include <memory>

#include "engine/core/log_stream.h"
#include "platform/notifications/notifications_package.h"

namespace platform::desktop_notifications {

class NotificationPresenter {
 public:
  virtual ~NotificationPresenter() = default;
  // `importance` is that of the channel it was sent on.
  virtual void Show(const notifications::Notification& notification, int importance) = 0;
  // Takes back every notification shown so far, where the service allows it.
  virtual void CloseShown() = 0;
};

// The desktop's notification service when a session bus is reachable, met only when the first
// notification is shown (so runs that show none pay nothing); otherwise, and after the service
// has failed once, one line on `log` per notification. `log` must outlive the presenter.
std::unique_ptr<NotificationPresenter> MakeSystemPresenter(engine::LogStream& log);

}  // namespace platform::desktop_notifications
