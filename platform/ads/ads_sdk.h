#pragma once
// The mobile ads SDK as the framework sees it: banner views, interstitial and rewarded ads with
// their load and show operations and events, and an ad request builder with test devices.
//
// Every event arrives on the main thread, on a later frame than the call that caused it, never
// inside that call. One SDK serves a run: the program installs it (a simulated network here; a
// real SDK's binding on a phone) before the framework's start-up.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace platform::ads {

enum class AdPosition { TOP, BOTTOM };
// The full-width banner whose height the SDK chooses for the screen.
enum class AdSize { SMART_BANNER };

struct AdRequest {
  std::vector<std::string> testDevices;  // devices that get test ads
};

class AdRequestBuilder {
 public:
  AdRequestBuilder& AddTestDevice(std::string deviceId) {
    _request.testDevices.push_back(std::move(deviceId));
    return *this;
  }
  // Empty when no request can be made.
  std::optional<AdRequest> Build() const { return _request; }

 private:
  AdRequest _request;
};

// What opening and closing events carry; its text form is what a handler logs.
struct AdEventArgs {
  std::string ToString() const { return "AdEventArgs"; }
};
struct Reward {
  std::string type = "coins";
  double amount = 1;
};

// The events every kind of ad raises.
class AdEvents {
 public:
  engine::Sink<> OnAdLoaded() { return _onAdLoaded.AsSink(); }
  engine::Sink<const std::string&> OnAdFailedToLoad() { return _onAdFailedToLoad.AsSink(); }  // the SDK's message
  engine::Sink<const AdEventArgs&> OnAdOpening() { return _onAdOpening.AsSink(); }
  engine::Sink<const AdEventArgs&> OnAdClosed() { return _onAdClosed.AsSink(); }

 protected:
  engine::Event<> _onAdLoaded;
  engine::Event<const std::string&> _onAdFailedToLoad;
  engine::Event<const AdEventArgs&> _onAdOpening;
  engine::Event<const AdEventArgs&> _onAdClosed;
};

class BannerView : public AdEvents {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void SetPosition(AdPosition position) = 0;
  // The banner's height in screen pixels, whether or not it is shown.
  virtual float GetHeightInPixels() const = 0;
  virtual void Destroy() = 0;
};

class InterstitialAd : public AdEvents {
 public:
  virtual ~InterstitialAd() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;

  engine::Sink<const AdEventArgs&> OnAdLeavingApplication() { return _onAdLeavingApplication.AsSink(); }

 protected:
  engine::Event<const AdEventArgs&> _onAdLeavingApplication;
};

class RewardedAd : public AdEvents {
 public:
  virtual ~RewardedAd() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  // Ends the ad: it raises nothing more.
  virtual void Destroy() = 0;

  engine::Sink<const std::string&> OnAdFailedToShow() { return _onAdFailedToShow.AsSink(); }
  engine::Sink<const Reward&> OnUserEarnedReward() { return _onUserEarnedReward.AsSink(); }

 protected:
  engine::Event<const std::string&> _onAdFailedToShow;
  engine::Event<const Reward&> _onUserEarnedReward;
};

class AdsSdk {
 public:
  virtual ~AdsSdk() = default;
  // Each returns null when the SDK cannot make the object.
  virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) = 0;
  virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;

  // The SDK of the running engine's run; null when none is installed.
  static AdsSdk* Current();
  // Installs `sdk` for the rest of the running engine's run (null uninstalls).
  static void Install(std::shared_ptr<AdsSdk> sdk);
};

}  // namespace platform::ads
