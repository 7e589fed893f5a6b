#include "framework/app/app_start.h"

#include "engine/core/engine.h"
#include "framework/app/service_leaderboards.h"
#include "framework/core/base_game_config.h"
#include "framework/core/log.h"
#include "framework/localization/service_localization.h"
#include "framework/services/ads/service_ads.h"
#include "framework/services/service_analytics.h"
#include "framework/services/service_push_notifications.h"
#include "framework/services/service_timers.h"
#include "framework/services/sound/service_audio.h"

namespace org::vandrel::framework {

engine::Handle<AppStart> AppStart::_instance;

void AppStart::Awake() {
  if (AppStart* live = _instance.Get(); live && live != this) {
    Owner().Destroy();
    return;
  }
  _instance = this;
  GetEngine().Scenes().DontDestroyOnLoad(Owner());

  // Both errors come before the logger is switched on, so only a console made earlier shows them.
  if (!_def.appsData) {
    Log::E("AppStart.Start", "AppsData in null");
    return;
  }
  const std::string& bundle = GetEngine().App().bundleIdentifier;
  for (const models::AppData& app : _def.appsData->Apps()) {
    if (app.AppBundle != bundle) continue;
    _app = &app;
    StartServices(app);
    return;
  }
  Log::E("AppStart.Start", "Not find current app data for bundle = " + bundle);
}

void AppStart::StartServices(const models::AppData& app) {
  // The console comes first so that the logger finds it when it is switched on.
  if (app.IsDebug) GetEngine().GetTemplates().Instantiate(_def.debugViewPrefab, &Owner());
  BaseGameConfig::SetDebug(app.IsDebug);
  Log::Init();
  if (_def.localizations) services::ServiceLocalization::Instance().Init(_def.localizationsData);

  const bool android = GetEngine().App().platform == engine::RuntimePlatform::ANDROID;
  const std::optional<models::AppPlatformData>& platform = android ? app.Android : app.IOS;

  if (_def.ads) services::ads::ServiceAds::Instance().Init(app.Ads, app.IsDebug);
  if (_def.analytics) services::ServiceAnalytics::Instance().Init(app.Analytics);
  if (_def.leaderboards) {
    if (platform) services::ServiceLeaderboards::Instance().Init(platform->Leaderboard);
    else Log::E("AppStart.Start", "no platform record for the leaderboards");
  }
  // Made here so that its stored switches are read (and logged) at this point of start-up.
  if (_def.audio) services::ServiceAudio::Instance();
  if (_def.timers) Owner().AddComponent<services::ServiceTimers>();
  if (_def.localPushes) Owner().AddComponent<services::ServicePushNotifications>().Init(app.LocalPushes);
}

}  // namespace org::vandrel::framework
