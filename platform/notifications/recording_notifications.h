#pragma once
// A notifications package that only keeps what it is asked to: the registered channels and the
// scheduled notifications. Nothing is ever shown. For tests and headless runs.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/notifications/notifications_package.h"

namespace platform::notifications {

class RecordingNotifications : public NotificationsPackage {
 public:
  struct Scheduled {
    Notification notification;
    std::string channelId;
  };

  void RegisterChannel(const NotificationChannel& channel) override {
    auto same = std::find_if(_channels.begin(), _channels.end(),
                             [&](const NotificationChannel& known) { return known.id == channel.id; });
    if (same != _channels.end()) {
      *same = channel;
    } else {
      _channels.push_back(channel);
    }
  }
  void SendNotification(const Notification& notification, const std::string& channelId) override {
    _scheduled.push_back({notification, channelId});
  }
  void CancelAllNotifications() override {
    _scheduled.clear();
    ++_cancelCount;
  }

  // In registration order.
  const std::vector<NotificationChannel>& Channels() const { return _channels; }
  // In the order they were sent, since the last cancel.
  const std::vector<Scheduled>& ScheduledNotifications() const { return _scheduled; }
  int CancelCount() const { return _cancelCount; }

 private:
  std::vector<NotificationChannel> _channels;
  std::vector<Scheduled> _scheduled;
  int _cancelCount = 0;
};

}  // namespace platform::notifications
