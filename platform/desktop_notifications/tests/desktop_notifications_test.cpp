// The desktop package: which notifications come due and when they are checked, cancelling, and
// the log line where no desktop service can be reached.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/core/tests/engine_fixture.h"
#include "platform/desktop_notifications/desktop_notifications.h"

namespace platform::desktop_notifications {
namespace {

using namespace std::chrono_literals;
using notifications::LocalTime;

// Keeps each shown notification as title/importance, such as Early/2, so one comparison checks
// order, text and channel importance together.
struct RecordingPresenter : NotificationPresenter {
  void Show(const notifications::Notification& notification, int importance) override {
    shown.push_back(notification.title + "/" + std::to_string(importance));
  }
  void CloseShown() override { ++closes; }

  std::vector<std::string> shown;
  int closes = 0;
};

class DesktopNotificationsTest : public engine::testing::EngineFixture {
 protected:
  DesktopNotificationsTest() {
    auto owned = std::make_unique<RecordingPresenter>();
    // Taken before ownership moves into the package; it dangles once the package is reset.
    presenter = owned.get();
    package.emplace(engine, std::move(owned));
    package->SetClock([this] { return now; });
    package->RegisterChannel({.id = "default", .importance = notifications::IMPORTANCE_HIGH});
    package->RegisterChannel({.id = "quiet", .importance = notifications::IMPORTANCE_LOW});
  }

  // The local clock stands still until a test moves it, while Frame advances the real time that
  // paces the checks.
  LocalTime now{24h * 20000};
  RecordingPresenter* presenter = nullptr;
  std::optional<DesktopNotifications> package;
};

TEST_F(DesktopNotificationsTest, DueNotificationsAreShownEarliestFirstAtTheNextCheck) {
  package->SendNotification({"Late", "", now + 2min}, "default");
  package->SendNotification({"Early", "", now + 1min}, "quiet");
  package->SendNotification({"Stray", "", now + 1min}, "never registered");
  package->SendNotification({"Tomorrow", "", now + 24h}, "default");

  now += 3min;
  // All three times have passed on the local clock, but 0.5 is below the one-second interval, so
  // no check runs.
  Frame(0.5f);  // half a second of real time: not checked yet
  EXPECT_TRUE(presenter->shown.empty());
  // 0.5 + 0.6 = 1.1 seconds since construction, which passes the interval.
  Frame(0.6f);
  // Early and Stray are due at the same minute and keep the order sent; Late was sent first but is
  // due a minute later. Stray's 3 is the default importance.
  EXPECT_EQ(presenter->shown, (std::vector<std::string>{"Early/2", "Stray/3", "Late/4"}));
  EXPECT_EQ(package->ScheduledCount(), 1u);

  Frame(1.0f);  // checked again: nothing new is due, nothing shown twice
  EXPECT_EQ(presenter->shown.size(), 3u);

  package->CancelAllNotifications();
  EXPECT_EQ(presenter->closes, 1);
  EXPECT_EQ(package->ScheduledCount(), 0u);
  // Goes past Tomorrow's time, so only the cancelling explains why nothing more is shown.
  now += 48h;
  Frame(1.0f);
  EXPECT_EQ(presenter->shown.size(), 3u);
}

TEST_F(DesktopNotificationsTest, AGonePackageLeavesTheFramesAlone) {
  package->SendNotification({"Due", "", now}, "default");
  package.reset();
  // Two seconds exceed the interval, so a hook that still ran its check would reach into the
  // destroyed package.
  Frame(2.0f);
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DesktopNotificationsTest, WithoutASessionBusEachNotificationIsALogLine) {
  // Either variable can make a session bus look reachable, so both must be cleared before the
  // first Show, when the presenter settles its state for good.
  const char* names[] = {"DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"};
  std::vector<std::optional<std::string>> saved;
  for (const char* name : names) {
    const char* value = std::getenv(name);
    // Copied, since changing the environment may invalidate the pointer; nullopt marks a variable
    // that was not set, so it stays unset afterwards.
    saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    unsetenv(name);
  }
  std::vector<std::string> lines;
  engine.Log().OnMessage().Subscribe([&](const std::string& text, const std::string&, engine::LogType type) {
    if (type == engine::LogType::LOG) lines.push_back(text);
  });

  // No presenter is passed, so this one runs the system presenter.
  DesktopNotifications system(engine);
  system.SetClock([this] { return now; });
  system.SendNotification({"Coins", "are waiting", now}, "default");
  // Called directly, without waiting for a frame; a fire time equal to now is already due.
  system.ShowDue();
  system.CancelAllNotifications();

  for (std::size_t i = 0; i < saved.size(); ++i)
    if (saved[i]) setenv(names[i], saved[i]->c_str(), 1);
  EXPECT_EQ(lines, std::vector<std::string>{"notification: Coins — are waiting"});
}

}  // namespace
}  // namespace platform::desktop_notifications
