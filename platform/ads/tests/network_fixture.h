#pragma once
// A fresh engine with a simulated network on the automatic presenter, and a journal that notes
// every event of the ads the test subscribes.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/tests/engine_fixture.h"
#include "platform/ads/automatic_ad_presenter.h"
#include "platform/ads/simulated_ad_network.h"

namespace platform::ads::testing {

using Journal = std::vector<std::string>;

// Loads resolve after 1 s, full-screen ads last 4 s; nothing is rolled unless a test asks.
inline AdNetworkSettings QuietSettings() {
  AdNetworkSettings settings;
  for (AdKindSettings* kind : {&settings.banner, &settings.interstitial, &settings.rewarded}) {
    kind->loadLatency = 1;
    kind->length = 4;
  }
  return settings;
}

class NetworkFixture : public engine::testing::EngineFixture {
 protected:
  static constexpr float FRAME = 0.25f;

  explicit NetworkFixture(AdNetworkSettings settings = QuietSettings()) { MakeNetwork(settings); }

  void MakeNetwork(const AdNetworkSettings& settings) {
    auto owned = std::make_unique<AutomaticAdPresenter>();
    presenter = owned.get();
    network = std::make_unique<SimulatedAdNetwork>(engine, settings, std::move(owned));
  }

  // Frames of FRAME seconds until `seconds` have passed.
  void Run(float seconds) {
    for (float passed = 0; passed < seconds - 1e-4f; passed += FRAME) Frame(FRAME);
  }

  template <class Ad>
  void Watch(Ad& ad, const std::string& tag) {
    ad.OnAdLoaded().Subscribe([this, tag] { journal.push_back(tag + ".loaded"); });
    ad.OnAdFailedToLoad().Subscribe(
        [this, tag](const std::string& message) { journal.push_back(tag + ".failedToLoad: " + message); });
    ad.OnAdOpening().Subscribe([this, tag](const AdEventArgs&) { journal.push_back(tag + ".opening"); });
    ad.OnAdClosed().Subscribe([this, tag](const AdEventArgs&) { journal.push_back(tag + ".closed"); });
    if constexpr (requires { ad.OnUserEarnedReward(); }) {
      ad.OnUserEarnedReward().Subscribe([this, tag](const Reward&) { journal.push_back(tag + ".reward"); });
      ad.OnAdFailedToShow().Subscribe(
          [this, tag](const std::string& message) { journal.push_back(tag + ".failedToShow: " + message); });
    }
  }

  // The journal so far, emptied.
  Journal Take() { return std::exchange(journal, {}); }

  std::unique_ptr<SimulatedAdNetwork> network;
  AutomaticAdPresenter* presenter = nullptr;  // owned by the network
  Journal journal;
};

}  // namespace platform::ads::testing
