// Local reminders: the channel, what a loss of focus schedules, what its return cancels, and a run
// without a notifications package.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/tests/engine_fixture.h"
#include "framework/core/log.h"
#include "framework/core/tests/logged_lines.h"
#include "framework/core/tests/logging_console.h"
#include "framework/services/service_push_notifications.h"
#include "platform/notifications/recording_notifications.h"

namespace org::vandrel::framework::services {
namespace {

using namespace std::chrono_literals;
using platform::notifications::LocalTime;
using platform::notifications::RecordingNotifications;
using testing::LoggedLines;

// Drives the reminder service through focus and pause changes and reads back what the recording
// package holds. Init only hands over the configured reminders; a loss of focus schedules them,
// counted from the package's clock, and a return cancels them. The tests move that clock by
// changing `now`, so fire times can be compared exactly. The service looks for the package both
// when it is created and when focus changes, so a test that wants none must remove it before
// Create().
class PushNotificationsTest : public engine::testing::EngineFixture {
 protected:
  PushNotificationsTest() {
    framework::testing::StartLoggingConsole(scene.CreateObject("Console"));
    package->SetClock([this] { return now; });
    // Has to precede Create(), since the service registers its channel as soon as the component is
    // added.
    platform::notifications::NotificationsPackage::Install(package);
  }

  ServicePushNotifications& Create() { return scene.CreateObject("Start").AddComponent<ServicePushNotifications>(); }
  // Takes the minutes last for readable calls, but designated initialisers must follow the order
  // of the fields, so they come first inside.
  static models::LocalPushData Push(std::string title, std::string description, float minutes) {
    return {.Minutes = minutes, .Title = std::move(title), .Description = std::move(description)};
  }
  // Title and fire time of each scheduled notification, in order.
  std::vector<std::pair<std::string, LocalTime>> Scheduled() const {
    std::vector<std::pair<std::string, LocalTime>> found;
    // The channel check is not fatal: a wrong channel is reported and the list is still returned
    // for the caller's comparison.
    for (const auto& entry : package->ScheduledNotifications()) {
      EXPECT_EQ(entry.channelId, "default");
      found.emplace_back(entry.notification.title, entry.notification.fireTime);
    }
    return found;
  }

  // Starts 20000 days after the clock's epoch. The clock given to the package captures `this`, so
  // each later change of `now` is what it reads next.
  LocalTime now{24h * 20000};
  std::shared_ptr<RecordingNotifications> package = std::make_shared<RecordingNotifications>();
};

TEST_F(PushNotificationsTest, CreatingTheServiceRegistersItsChannelAndSchedulesNothing) {
  ServicePushNotifications& service = Create();
  EXPECT_EQ(ServicePushNotifications::Instance(), &service);
  ASSERT_EQ(package->Channels().size(), 1u);
  const auto& channel = package->Channels()[0];
  EXPECT_EQ(channel.id, "default");
  EXPECT_EQ(channel.name, "Default Channel");
  EXPECT_EQ(channel.description, "Generic notifications");
  EXPECT_EQ(channel.importance, 4);

  // A valid reminder, so the empty schedule below comes from the focus not having been lost and
  // not from a rejected entry.
  service.Init({.LocalPushes = {Push("Come back", "Coins are waiting", 60)}});
  EXPECT_TRUE(package->ScheduledNotifications().empty());

  service.Owner().Destroy();
  // The instance is checked only after a frame has carried out the destruction.
  Frame();
  EXPECT_EQ(ServicePushNotifications::Instance(), nullptr);
}

TEST_F(PushNotificationsTest, LosingFocusSchedulesOnlyTheValidEntries) {
  // Two of the seven entries survive. 1.5 minutes must become 90 seconds, so the fraction may not
  // be cut off. NaN needs its own case because it compares false with any number: a test such as
  // minutes <= 0 would let it through.
  Create().Init({.LocalPushes = {
                     Push("Soon", "in ninety seconds", 1.5f),
                     Push("Zero", "text", 0),
                     Push("Negative", "text", -5),
                     Push("NaN", "text", std::nanf("")),
                     Push("", "no title", 10),
                     Push("No text", "", 10),
                     Push("Later", "in an hour", 60),
                 }});
  engine.SetApplicationFocused(false);
  const std::vector<std::pair<std::string, LocalTime>> expected = {{"Soon", now + 90s}, {"Later", now + 60min}};
  EXPECT_EQ(Scheduled(), expected);
  EXPECT_EQ(package->ScheduledNotifications()[1].notification.text, "in an hour");
  EXPECT_EQ(LoggedLines(Log::LogType::SUCCESS),
            std::vector<std::string>{"ServicePushNotifications.OnApplicationFocus hasFocus = False"});
}

TEST_F(PushNotificationsTest, EachLossReplacesTheSetAndEachReturnRemovesIt) {
  Create().Init({.LocalPushes = {Push("Reminder", "text", 60)}});
  engine.SetApplicationFocused(false);
  now += 1min;
  engine.SetApplicationFocused(false);  // a second loss without a return
  // Counted from the second loss: due 61 minutes after the first one, and present once. Scheduling
  // without cancelling first would leave two entries, due at 60 and 61 minutes.
  const std::vector<std::pair<std::string, LocalTime>> fromSecondLoss = {{"Reminder", now + 60min}};
  EXPECT_EQ(Scheduled(), fromSecondLoss);

  now += 1min;
  engine.SetApplicationFocused(true);  // back before it was due: it is gone
  EXPECT_TRUE(package->ScheduledNotifications().empty());

  // A gap after the return, so a fire time kept from an earlier departure could not equal the new
  // one.
  now += 5min;
  engine.SetApplicationFocused(false);
  const std::vector<std::pair<std::string, LocalTime>> fromNewDeparture = {{"Reminder", now + 60min}};
  EXPECT_EQ(Scheduled(), fromNewDeparture);

  // The count is compared as well as the schedule, because cancelling and scheduling again at an
  // unchanged `now` would leave an identical list.
  const int cancels = package->CancelCount();
  engine.SetApplicationPaused(true);  // pausing only logs
  EXPECT_EQ(package->CancelCount(), cancels);
  EXPECT_EQ(Scheduled(), fromNewDeparture);
  EXPECT_EQ(LoggedLines(Log::LogType::SUCCESS).back(), "ServicePushNotifications.OnApplicationPause pauseStatus = True");
  // Index 2 because two losses were logged before the first return; the later loss and the pause
  // follow it.
  EXPECT_EQ(LoggedLines(Log::LogType::SUCCESS)[2], "ServicePushNotifications.OnApplicationFocus hasFocus = True");
}

TEST_F(PushNotificationsTest, WithoutAPackageEachCallSiteReportsOnceAndNothingBreaks) {
  platform::notifications::NotificationsPackage::Install(nullptr);
  Create().Init({.LocalPushes = {Push("Reminder", "text", 60)}});
  // Two losses and a return all reach the same call site, which gives one error line, while the
  // focus line is still logged for each of the three.
  for (bool focused : {false, true, false}) engine.SetApplicationFocused(focused);
  EXPECT_EQ(LoggedLines(Log::LogType::ERROR),
            (std::vector<std::string>{"ServicePushNotifications.Awake no notifications package is installed",
                                      "ServicePushNotifications.OnApplicationFocus no notifications package is installed"}));
  EXPECT_EQ(LoggedLines(Log::LogType::SUCCESS).size(), 3u);
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace
}  // namespace org::vandrel::framework::services
