#pragma once
// The simulated network's ad objects. Each raises its SDK events itself, from work queued on the
// network for a later frame; once destroyed (or once the network is gone) it raises nothing more.
// A newer load replaces one still pending.

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/ads_sdk.h"
#include "platform/ads/network_core.h"

namespace platform::ads::detail {

// What the three kinds share: loading, the loaded flag and the end of life. `Self` is the kind's
// own class, so queued work can reach its events.
template <class Self, class SdkAd>
class SimulatedAd : public SdkAd, public std::enable_shared_from_this<Self> {
 public:
  SimulatedAd(std::weak_ptr<NetworkCore> network, AdKind kind, std::string adUnitId)
      : _kind(kind), _network(std::move(network)), _adUnitId(std::move(adUnitId)) {
    if (auto core = Network()) _adId = core->NewAdId();
  }

 protected:
  // Null once destroyed or when the network has stopped.
  std::shared_ptr<NetworkCore> Network() const {
    if (_destroyed) return nullptr;
    std::shared_ptr<NetworkCore> core = _network.lock();
    return core && core->Running() ? core : nullptr;
  }

  void StartLoad() {
    std::shared_ptr<NetworkCore> core = Network();
    if (!core) return;
    const int serial = ++_loadSerial;
    LoadResult result = core->BeginLoad(_kind, _adUnitId);
    Later(core->Settings(_kind).loadLatency, [serial, result = std::move(result)](Self& self) {
      self.FinishLoad(serial, result);
    });
  }

  // Runs `work` on this ad on a later frame, `delay` unscaled seconds on, unless it is gone by then.
  void Later(float delay, std::function<void(Self&)> work) {
    std::shared_ptr<NetworkCore> core = Network();
    if (!core) return;
    std::weak_ptr<Self> weak = this->weak_from_this();
    core->Post(delay, [weak, work = std::move(work)] {
      std::shared_ptr<Self> self = weak.lock();
      if (self && !self->_destroyed) work(*self);
    });
  }

  void FinishLoad(int serial, const LoadResult& result) {
    if (serial != _loadSerial) return;
    if (result.outcome != LoadOutcome::LOADED) {
      if (auto core = Network()) core->CountLoadFailure();
      this->_onAdFailedToLoad.Raise(result.message);
      return;
    }
    _loaded = true;
    static_cast<Self&>(*this).AfterLoaded();
    this->_onAdLoaded.Raise();
  }
  // What a kind does once loaded, before the loaded event.
  void AfterLoaded() {}

  AdKind _kind;
  int _adId = 0;
  bool _loaded = false;
  bool _destroyed = false;

 private:
  std::weak_ptr<NetworkCore> _network;
  std::string _adUnitId;
  int _loadSerial = 0;
};

class SimulatedBannerView final : public SimulatedAd<SimulatedBannerView, BannerView> {
 public:
  SimulatedBannerView(std::weak_ptr<NetworkCore> network, std::string adUnitId, AdPosition position);
  ~SimulatedBannerView() override;

  void LoadAd(const AdRequest& request) override;
  // Before the banner has loaded, it goes on screen once it does.
  void Show() override;
  void Hide() override;
  void SetPosition(AdPosition position) override;
  float GetHeightInPixels() const override;
  void Destroy() override;

 private:
  friend class SimulatedAd<SimulatedBannerView, BannerView>;
  void AfterLoaded();

  AdPosition _position;
  bool _wanted = false;  // Show() was called, and Hide() not since
};

class SimulatedInterstitialAd final : public SimulatedAd<SimulatedInterstitialAd, InterstitialAd> {
 public:
  SimulatedInterstitialAd(std::weak_ptr<NetworkCore> network, std::string adUnitId);

  void LoadAd(const AdRequest& request) override;
  bool IsLoaded() const override { return _loaded && !_destroyed; }
  // Interstitials have no failed-to-show event: a show that cannot start (not loaded, or another
  // full-screen ad on screen) does nothing and keeps the ad; one whose playback fails uses it up
  // and nothing opens.
  void Show() override;
  void Destroy() override { _destroyed = true; }

 private:
  friend class SimulatedAd<SimulatedInterstitialAd, InterstitialAd>;
};

class SimulatedRewardedAd final : public SimulatedAd<SimulatedRewardedAd, RewardedAd> {
 public:
  SimulatedRewardedAd(std::weak_ptr<NetworkCore> network, std::string adUnitId);

  void LoadAd(const AdRequest& request) override;
  bool IsLoaded() const override { return _loaded && !_destroyed; }
  // Fails to show when not loaded or when another full-screen ad is on screen (the ad stays
  // loaded), or when its playback fails (the ad is used up).
  void Show() override;
  void Destroy() override { _destroyed = true; }

 private:
  friend class SimulatedAd<SimulatedRewardedAd, RewardedAd>;
  void FailToShow(const char* message);
};

}  // namespace platform::ads::detail
