/*
 * Holds sent notifications in memory and hands the due ones to a presenter from the engine's frame
 * event. Registering a channel only records its importance, which sending looks up and stores with
 * the notification. Real time decides when to check and the package's local clock decides what is
 * due, so the two can be moved separately.
 */
#include "platform/desktop_notifications/desktop_notifications.h"

#include <algorithm>
#include <iterator>

namespace platform::desktop_notifications {

using notifications::Notification;
using notifications::NotificationChannel;

DesktopNotifications::DesktopNotifications(engine::Engine& engine, std::unique_ptr<NotificationPresenter> presenter)
    : _engine(engine),
      _presenter(presenter ? std::move(presenter) : MakeSystemPresenter(engine.Log())),
      _lastCheck(engine.GetTime().RealtimeSinceStartup()) {
  // The engine may outlive us (a test keeps it): the hook checks the token before touching us.
  std::weak_ptr<bool> alive = _alive;
  _onBeginFrame = engine::Action([this, alive] {
    if (alive.expired()) return;
    const double now = _engine.GetTime().RealtimeSinceStartup();
    if (now - _lastCheck < CHECK_INTERVAL_SECONDS) return;
    // Counted from this check, not from the missed mark, so a long frame leads to one check, not
    // several to catch up.
    _lastCheck = now;
    ShowDue();
  });
  _engine.OnBeginFrame().Subscribe(_onBeginFrame);
}

DesktopNotifications::~DesktopNotifications() {
  // Expires the hook's token first, so a call that still comes returns before using a member.
  _alive.reset();
  // Still subscribed only if the engine is; it is when the run's slot lets go of us at shutdown.
  if (engine::Engine::HasCurrent() && &engine::Engine::Current() == &_engine)
    _engine.OnBeginFrame().Unsubscribe(_onBeginFrame);
}

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
  _importanceByChannel[channel.id] = channel.importance;
}

void DesktopNotifications::SendNotification(const Notification& notification, const std::string& channelId) {
  auto channel = _importanceByChannel.find(channelId);
  // Fixed at sending: registering the channel again later does not change notifications already
  // scheduled.
  const int importance = channel != _importanceByChannel.end() ? channel->second : notifications::IMPORTANCE_DEFAULT;
  _scheduled.push_back({notification, importance});
}

void DesktopNotifications::CancelAllNotifications() {
  _scheduled.clear();
  _presenter->CloseShown();
}

void DesktopNotifications::ShowDue() {
  const notifications::LocalTime now = Now();
  std::vector<Scheduled> due;
  // Entries still to come move to the front in the order sent; one whose time equals now counts as
  // due.
  auto firstDue = std::stable_partition(_scheduled.begin(), _scheduled.end(),
                                        [&](const Scheduled& entry) { return entry.notification.fireTime > now; });
  // Due entries leave the list before the first Show, so none is handed over twice, even if Show
  // throws.
  std::move(firstDue, _scheduled.end(), std::back_inserter(due));
  _scheduled.erase(firstDue, _scheduled.end());
  std::stable_sort(due.begin(), due.end(), [](const Scheduled& a, const Scheduled& b) {
    return a.notification.fireTime < b.notification.fireTime;
  });
  for (const Scheduled& entry : due) _presenter->Show(entry.notification, entry.importance);
}

}  // namespace platform::desktop_notifications
