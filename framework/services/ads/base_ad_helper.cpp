/*
 * Builds ad requests, adding the running device as a test device in test mode. The identifier is
 * looked up and put in upper case at each call, so nothing is cached.
 */
#include "framework/services/ads/base_ad_helper.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/engine.h"
#include "framework/core/log.h"

namespace org::vandrel::framework::services::ads {

namespace {

// Prefers the identifier the application already holds; when that is empty, asks the engine for
// one, using the persistent data path.
std::string RunningDeviceId() {
  engine::Engine& engine = engine::Engine::Current();
  const std::string& known = engine.App().deviceUniqueIdentifier;
  return known.empty() ? engine::DeviceUniqueIdentifier(engine.PersistentDataPath()) : known;
}

}  // namespace

std::optional<platform::ads::AdRequest> BaseAdHelper::CreateAdRequest() const {
  platform::ads::AdRequestBuilder builder;
  if (_isTest) {
    std::string deviceId = RunningDeviceId();
    // "ab12" becomes "AB12". The unsigned char parameter matters: std::toupper is undefined for
    // negative values other than EOF.
    std::transform(deviceId.begin(), deviceId.end(), deviceId.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    Log::D("BaseAdHelper.CreateAdRequest", "test device = " + deviceId);
    builder.AddTestDevice(deviceId);
  }
  return builder.Build();
}

}  // namespace org::vandrel::framework::services::ads
