#include "app/platform_stand_ins.h"

#include "platform/ads/automatic_ad_presenter.h"
#include "platform/analytics/json_lines_event_analytics.h"
#include "platform/analytics/local_social_sdk.h"
#include "platform/notifications/recording_notifications.h"

namespace corvath {

void InstallPlatform(engine::Engine& engine, const platform::ads::AdNetworkSettings& network, PlatformSetup setup) {
  if (setup.ads) {
    if (!setup.adPresenter) setup.adPresenter = std::make_unique<platform::ads::AutomaticAdPresenter>();
    platform::ads::AdsSdk::Install(
        std::make_shared<platform::ads::SimulatedAdNetwork>(engine, network, std::move(setup.adPresenter)));
  }
  platform::analytics::EventAnalyticsSdk::Install(std::make_shared<platform::analytics::JsonLinesEventAnalytics>(
      platform::analytics::JsonLinesEventAnalytics::Settings{.folder = engine.PersistentDataPath()}));
  platform::analytics::SocialSdk::Install(std::make_shared<platform::analytics::LocalSocialSdk>());
  if (!setup.notifications) setup.notifications = std::make_shared<platform::notifications::RecordingNotifications>();
  platform::notifications::NotificationsPackage::Install(std::move(setup.notifications));
}

}  // namespace corvath
