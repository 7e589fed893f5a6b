#include "app/platform_stand_ins.h"

#include <chrono>

#include "platform/ads/automatic_ad_presenter.h"
#include "platform/analytics/json_lines_event_analytics.h"
#include "platform/analytics/local_social_sdk.h"
#include "platform/haptics/recording_haptics.h"
#include "platform/notifications/recording_notifications.h"

namespace corvath {

namespace {

// The engine's calendar as a system-clock date: analytics stamps and recorded notifications then
// carry the run's own dates, which a replayed stepped run repeats.
std::chrono::system_clock::time_point CalendarNow(engine::Engine& engine) {
  return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::duration<double>(engine.GetTime().UnixTime())));
}

}  // namespace

void InstallPlatform(engine::Engine& engine, const platform::ads::AdNetworkSettings& network, PlatformSetup setup) {
  if (setup.ads) {
    if (!setup.adPresenter) setup.adPresenter = std::make_unique<platform::ads::AutomaticAdPresenter>();
    platform::ads::AdsSdk::Install(
        std::make_shared<platform::ads::SimulatedAdNetwork>(engine, network, std::move(setup.adPresenter)));
  }
  // Both SDKs go at the engine's shutdown, so the engine outlives their clocks.
  engine::Engine* running = &engine;
  platform::analytics::EventAnalyticsSdk::Install(std::make_shared<platform::analytics::JsonLinesEventAnalytics>(
      platform::analytics::JsonLinesEventAnalytics::Settings{.folder = engine.PersistentDataPath(),
                                                             .clock = [running] { return CalendarNow(*running); }}));
  platform::analytics::SocialSdk::Install(std::make_shared<platform::analytics::LocalSocialSdk>());
  if (!setup.notifications) {
    // Nothing is shown, so no time zone matters: the calendar's UTC date stands for the local one.
    setup.notifications = std::make_shared<platform::notifications::RecordingNotifications>();
    setup.notifications->SetClock(
        [running] { return platform::notifications::LocalTime(CalendarNow(*running).time_since_epoch()); });
  }
  platform::notifications::NotificationsPackage::Install(std::move(setup.notifications));
  if (!setup.haptics) setup.haptics = std::make_shared<platform::haptics::RecordingHaptics>();
  platform::haptics::Haptics::Install(std::move(setup.haptics));
}

}  // namespace corvath
