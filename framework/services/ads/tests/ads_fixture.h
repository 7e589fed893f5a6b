#pragma once
// A run with everything the ads service talks to: a writing logger, the dispatcher, a simulated ad
// network that answers every load on the next frame (outcomes scripted by the test, never rolled)
// and a recording event-analytics SDK. Builders for the ads records keep the tests short.

#include <algorithm>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/tests/engine_fixture.h"
#include "framework/core/log.h"
#include "framework/core/tests/logged_lines.h"
#include "framework/core/tests/logging_console.h"
#include "framework/core/updater.h"
#include "framework/models/app_data.h"
#include "framework/services/ads/service_ads.h"
#include "platform/ads/automatic_ad_presenter.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/analytics/recording_event_analytics.h"

namespace org::vandrel::framework::services::ads::testing {

inline models::AdIdData Placement(std::string name, std::string idAndroid = "android-id", std::string idIOS = "ios-id") {
  models::AdIdData entry;
  entry.Name = std::move(name);
  entry.IdAndroid = std::move(idAndroid);
  entry.IdIOS = std::move(idIOS);
  return entry;
}

inline models::BannerAdData Banner(bool isTop = false) {
  models::BannerAdData data;
  data.IsAvailable = true;
  data.IsBannerTop = isTop;
  data.Ads = {Placement("banner")};
  return data;
}

inline models::InterstitialAdData Interstitial(int startDelay, int delayBetweenAds, bool rewardIsRestartDelay = false) {
  models::InterstitialAdData data;
  data.IsAvailable = true;
  data.Ads = {Placement("interstitial")};
  data.StartDelay = startDelay;
  data.DelayBetweenAds = delayBetweenAds;
  data.RewardIsRestartDelay = rewardIsRestartDelay;
  return data;
}

inline models::AdData Rewards(std::vector<models::AdIdData> placements) {
  models::AdData data;
  data.IsAvailable = true;
  data.Ads = std::move(placements);
  return data;
}

class AdsFixture : public engine::testing::EngineFixture {
 protected:
  static constexpr float FRAME = 0.1f;
  static constexpr float AD_LENGTH = 1.0f;  // unscaled seconds a full-screen ad plays

  AdsFixture() {
    framework::testing::StartLoggingConsole(scene.CreateObject("Console"));
    updaterObject = &scene.CreateObject("Dispatcher");
    updaterObject->AddComponent<Updater>();

    platform::ads::AdNetworkSettings settings;
    for (platform::ads::AdKindSettings* kind : {&settings.banner, &settings.interstitial, &settings.rewarded}) {
      kind->loadLatency = 0;
      kind->length = AD_LENGTH;
    }
    auto network = std::make_shared<platform::ads::SimulatedAdNetwork>(engine, settings,
                                                                       std::make_unique<platform::ads::AutomaticAdPresenter>());
    this->network = network.get();
    platform::ads::AdsSdk::Install(network);
    platform::analytics::EventAnalyticsSdk::Install(analytics);
  }

  ServiceAds& Service() { return ServiceAds::Instance(); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame(FRAME);
  }
  // Enough frames for a load to answer.
  void Settle() { Frames(3); }
  // Enough frames for a full-screen ad to open, play and close (its scaled time is paused).
  void WatchToTheEnd() { Frames(static_cast<int>(AD_LENGTH / FRAME) + 5); }

  static std::vector<std::string> Lines(Log::LogType type) { return framework::testing::LoggedLines(type); }
  static bool Logged(Log::LogType type, const std::string& line) {
    const std::vector<std::string> lines = Lines(type);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  static int CountLogged(Log::LogType type, const std::string& line) {
    const std::vector<std::string> lines = Lines(type);
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  // The "from" values of the recorded events named `name`.
  std::vector<std::string> EventOrigins(const std::string& name) const {
    std::vector<std::string> origins;
    for (const auto& event : analytics->Events()) {
      if (event.name != name) continue;
      for (const auto& parameter : event.parameters) {
        if (parameter.name == "from") origins.push_back(std::get<std::string>(parameter.value));
      }
    }
    return origins;
  }

  engine::GameObject* updaterObject = nullptr;
  platform::ads::SimulatedAdNetwork* network = nullptr;
  std::shared_ptr<platform::analytics::RecordingEventAnalytics> analytics =
      std::make_shared<platform::analytics::RecordingEventAnalytics>();
};

// Counts the calls of the callbacks handed to a show.
struct Outcome {
  int completed = 0;
  int failed = 0;
  void Complete() { ++completed; }
  void Fail() { ++failed; }
  engine::Action OnComplete() { return engine::Action::Bind(this, &Outcome::Complete); }
  engine::Action OnFail() { return engine::Action::Bind(this, &Outcome::Fail); }
};

}  // namespace org::vandrel::framework::services::ads::testing
