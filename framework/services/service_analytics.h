#pragma once
// Starts the social SDK at start-up, when the application's record asks for it, and reports the
// app's activation to it. Start-up calls Init once per run.

#include "framework/models/app_data.h"

namespace org::vandrel::framework::services {

class ServiceAnalytics {
 public:
  static ServiceAnalytics& Instance();

  // Keeps `data`; with IsSocialAnalytics, reports an activation to an initialised social SDK, or
  // starts its initialisation and reports the activation once that succeeds.
  void Init(const models::AnalyticsData& data);
  // The social SDK's completion handler: reports the activation if it is now initialised.
  void OnInitComplete();

  const models::AnalyticsData& Data() const { return _data; }

 private:
  models::AnalyticsData _data;
};

}  // namespace org::vandrel::framework::services
