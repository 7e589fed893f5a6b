// The run's notifications package, the recording package and the local clock.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/core/tests/engine_fixture.h"
#include "platform/notifications/recording_notifications.h"

namespace platform::notifications {
namespace {

using namespace std::chrono_literals;

class NotificationsPackageTest : public engine::testing::EngineFixture {};

// Follows one install through the end of its engine and into the next engine's run.
TEST_F(NotificationsPackageTest, InstalledPackageLastsOnlyForItsEnginesRun) {
  EXPECT_EQ(NotificationsPackage::Current(), nullptr);
  auto package = std::make_shared<RecordingNotifications>();
  NotificationsPackage::Install(package);
  EXPECT_EQ(NotificationsPackage::Current(), package.get());
  // Destroys the fixture's engine; the local shared pointer still keeps the package alive, so the
  // null below comes from the run ending.
  owned.reset();
  EXPECT_EQ(NotificationsPackage::Current(), nullptr);
  engine::Engine next(engine::EngineSettings{.dataFolder = dataFolder, .seed = 1});
  EXPECT_EQ(NotificationsPackage::Current(), nullptr);
}

TEST_F(NotificationsPackageTest, RecordingKeepsChannelsAndTheScheduledSetUntilCancelled) {
  RecordingNotifications package;
  package.RegisterChannel({.id = "default", .name = "Old", .importance = IMPORTANCE_LOW});
  package.RegisterChannel({.id = "other", .name = "Other"});
  package.RegisterChannel({.id = "default", .name = "New", .importance = IMPORTANCE_HIGH});
  ASSERT_EQ(package.Channels().size(), 2u);
  // Registering default again replaced its entry in place, so it still comes before other.
  EXPECT_EQ(package.Channels()[0].name, "New");
  EXPECT_EQ(package.Channels()[0].importance, IMPORTANCE_HIGH);

  // Twelve hours after the clock's epoch; a fixed time makes Now exact.
  const LocalTime noon{12h};
  package.SetClock([&] { return noon; });
  EXPECT_EQ(package.Now(), noon);
  package.SendNotification({"A", "a", noon + 1h}, "default");
  package.SendNotification({"B", "b", noon + 2h}, "other");
  ASSERT_EQ(package.ScheduledNotifications().size(), 2u);
  EXPECT_EQ(package.ScheduledNotifications()[1].notification.title, "B");
  EXPECT_EQ(package.ScheduledNotifications()[1].channelId, "other");
  package.CancelAllNotifications();
  // Cancelling empties the scheduled set but leaves the channels registered.
  EXPECT_TRUE(package.ScheduledNotifications().empty());
  EXPECT_EQ(package.CancelCount(), 1);
}

TEST(LocalClockTest, AddsFractionsOfMinutesAndClampsNonsense) {
  const LocalTime start{1000h};
  // 1.5 minutes times 60 is 90 seconds; the fraction must survive the conversion to clock ticks.
  EXPECT_EQ(AddMinutes(start, 1.5), start + 90s);
  EXPECT_EQ(AddMinutes(start, 0.25), start + 15s);
  EXPECT_EQ(AddMinutes(start, std::nan("")), start);
  // The delay is clamped to 100 × 366 = 36600 days, which lies between the bounds of 99 × 365 =
  // 36135 and 101 × 366 = 36966.
  EXPECT_GT(AddMinutes(start, 1e300), start + 24h * 365 * 99);
  EXPECT_LT(AddMinutes(start, 1e300), start + 24h * 366 * 101);
}

TEST(LocalClockTest, ReadsTheDevicesTimeZone) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "wasm's local time follows JavaScript's time zone, which TZ cannot change once node runs";
#endif
  const char* saved = std::getenv("TZ");
  // Copied before TZ is changed, as setenv may invalidate the pointer; saved itself is later used
  // only to tell whether TZ was set.
  const std::string previous = saved ? saved : "";
  setenv("TZ", "UTC-3", 1);  // three hours east of UTC, in POSIX's inverted sign
  // Makes the C library read TZ again, which localtime_r need not do by itself.
  tzset();
  // At 12:00 UTC the UTC fields read as local time mean 09:00 UTC, so the offset is three hours.
  // The two clocks are read at slightly different instants, hence the minute of tolerance below.
  const auto difference = LocalClock::now().time_since_epoch() - std::chrono::system_clock::now().time_since_epoch();
  if (saved) {
    setenv("TZ", previous.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  // Puts the restored zone into effect for the tests that follow in this process.
  tzset();
  EXPECT_GT(difference, 3h - 1min);
  EXPECT_LT(difference, 3h + 1min);
}

}  // namespace
}  // namespace platform::notifications
