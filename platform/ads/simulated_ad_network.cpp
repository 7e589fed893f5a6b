/*
 * Hands out the simulated network's ads and passes scripted outcomes to the one NetworkCore they
 * share. The constructor attaches the core to the engine and the destructor detaches it. Ads keep
 * the core only as a weak pointer, so one that outlives the network finds it gone or stopped and
 * does nothing.
 */
#include "platform/ads/simulated_ad_network.h"

#include <utility>

#include "platform/ads/network_core.h"
#include "platform/ads/simulated_ads.h"

namespace platform::ads {

struct SimulatedAdNetwork::State {
  std::shared_ptr<detail::NetworkCore> core;
};

SimulatedAdNetwork::SimulatedAdNetwork(engine::Engine& engine, AdNetworkSettings settings,
                                       std::unique_ptr<AdPresenter> presenter)
    : _state(std::make_unique<State>()) {
  // Made in the body, not in the initializer list: _counters is declared after _state, so it is
  // initialized only after it.
  _state->core = std::make_shared<detail::NetworkCore>(engine, settings, std::move(presenter), _counters);
  _state->core->Attach();
}

// Runs while _state and _counters still exist, and detaches the core even if an ad further up the
// call stack holds a shared pointer to it.
SimulatedAdNetwork::~SimulatedAdNetwork() { _state->core->Detach(); }

std::shared_ptr<BannerView> SimulatedAdNetwork::CreateBannerView(const std::string& adUnitId, AdSize /*size*/,
                                                                 AdPosition position) {
  return std::make_shared<detail::SimulatedBannerView>(_state->core, adUnitId, position);
}

std::shared_ptr<InterstitialAd> SimulatedAdNetwork::CreateInterstitialAd(const std::string& adUnitId) {
  return std::make_shared<detail::SimulatedInterstitialAd>(_state->core, adUnitId);
}

std::shared_ptr<RewardedAd> SimulatedAdNetwork::CreateRewardedAd(const std::string& adUnitId) {
  return std::make_shared<detail::SimulatedRewardedAd>(_state->core, adUnitId);
}

void SimulatedAdNetwork::ScriptNextLoad(AdKind kind, LoadOutcome outcome) { _state->core->ScriptLoad(kind, outcome); }

void SimulatedAdNetwork::ScriptNextShow(AdKind kind, ShowOutcome outcome) { _state->core->ScriptShow(kind, outcome); }

bool SimulatedAdNetwork::FullScreenShowing() const { return _state->core->FullScreenBusy(); }

}  // namespace platform::ads
