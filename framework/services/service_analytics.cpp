/*
 * Reports the app's activation along one of two paths: at once when the social SDK is already
 * initialised, otherwise from OnInitComplete, which the SDK's callback reaches through the run's
 * existing service. Init stores the record before either, so Data has it even when no SDK is
 * wanted or installed.
 */
#include "framework/services/service_analytics.h"

#include "engine/core/run_singleton.h"
#include "framework/core/log.h"
#include "platform/analytics/analytics_sdk.h"

namespace org::vandrel::framework::services {

using platform::analytics::SocialSdk;

ServiceAnalytics& ServiceAnalytics::Instance() { return engine::RunSingleton<ServiceAnalytics>::Instance(); }

void ServiceAnalytics::Init(const models::AnalyticsData& data) {
  _data = data;
  if (!_data.IsSocialAnalytics) return;
  SocialSdk* sdk = SocialSdk::Current();
  if (!sdk) {
    Log::E("ServiceAnalytics.Init", "no social SDK is installed");
    return;
  }
  if (sdk->IsInitialized()) {
    sdk->ActivateApp();
    return;
  }
  // Reaches this run's service only: the SDK may complete after the engine that asked is gone.
  sdk->Init([] {
    if (ServiceAnalytics* service = engine::RunSingleton<ServiceAnalytics>::Existing()) service->OnInitComplete();
  });
}

void ServiceAnalytics::OnInitComplete() {
  SocialSdk* sdk = SocialSdk::Current();
  // Completion alone is not taken as success, so the state is checked again before activating.
  if (sdk && sdk->IsInitialized()) sdk->ActivateApp();
}

}  // namespace org::vandrel::framework::services
