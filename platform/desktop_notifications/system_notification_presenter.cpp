#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/desktop_notifications/notification_presenter.h"

#if CORVATH_HAS_LIBNOTIFY
#include <libnotify/notify.h>
#endif

namespace platform::desktop_notifications {

namespace {

std::string LogLine(const notifications::Notification& notification) {
  return "notification: " + notification.title + " — " + notification.text;
}

#if CORVATH_HAS_LIBNOTIFY

// Without a session bus address the bus library would try to start a bus of its own; a run with
// none (tests, a headless server) goes straight to the log line instead.
bool SessionBusLikely() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code error;
  return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", error);
}

class SystemPresenter final : public NotificationPresenter {
 public:
  explicit SystemPresenter(engine::LogStream& log) : _log(log) {}
  ~SystemPresenter() override {
    for (NotifyNotification* shown : _shown) g_object_unref(shown);
    if (_state == State::READY) notify_uninit();
  }

  void Show(const notifications::Notification& notification, int importance) override {
    if (!Ready()) {
      _log.Log(LogLine(notification));
      return;
    }
    NotifyNotification* shown = notify_notification_new(notification.title.c_str(), notification.text.c_str(), nullptr);
    notify_notification_set_urgency(shown, importance <= notifications::IMPORTANCE_LOW ? NOTIFY_URGENCY_LOW
                                                                                       : NOTIFY_URGENCY_NORMAL);
    GError* error = nullptr;
    if (notify_notification_show(shown, &error)) {
      _shown.push_back(shown);
      return;
    }
    // The service is gone or was never there: no more tries this run.
    _log.Warning(std::string("desktop notifications unavailable: ") + (error ? error->message : "unknown error"));
    if (error) g_error_free(error);
    g_object_unref(shown);
    _state = State::UNAVAILABLE;
    _log.Log(LogLine(notification));
  }

  void CloseShown() override {
    for (NotifyNotification* shown : _shown) {
      if (_state == State::READY) notify_notification_close(shown, nullptr);
      g_object_unref(shown);
    }
    _shown.clear();
  }

 private:
  enum class State { UNTRIED, READY, UNAVAILABLE };

  bool Ready() {
    if (_state == State::UNTRIED) _state = SessionBusLikely() && notify_init("Corvath") ? State::READY : State::UNAVAILABLE;
    return _state == State::READY;
  }

  engine::LogStream& _log;
  State _state = State::UNTRIED;
  std::vector<NotifyNotification*> _shown;  // our references, released on close
};

#else

// Built without the desktop's notification library: the log line only.
class SystemPresenter final : public NotificationPresenter {
 public:
  explicit SystemPresenter(engine::LogStream& log) : _log(log) {}
  void Show(const notifications::Notification& notification, int) override { _log.Log(LogLine(notification)); }
  void CloseShown() override {}

 private:
  engine::LogStream& _log;
};

#endif

}  // namespace

std::unique_ptr<NotificationPresenter> MakeSystemPresenter(engine::LogStream& log) {
  return std::make_unique<SystemPresenter>(log);
}

}  // namespace platform::desktop_notifications
