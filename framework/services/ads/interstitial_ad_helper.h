#pragma once
// Owns the SDK's interstitial and its pacing gate. An interstitial shows only when one is loaded
// and the gate is open; the gate opens StartDelay seconds of scaled time after creation and closes
// for DelayBetweenAds seconds at every show and every RefreshDelay(). Each restart of the wait
// replaces the pending one. A failed load is not retried.

#include <memory>
#include <optional>
#include <string>

#include "framework/models/app_data.h"
#include "framework/services/ads/base_ad_helper.h"

namespace org::vandrel::framework::services::ads {

class InterstitialAdHelper final : public BaseAdHelper {
 public:
  // Null when `data` is absent or not available; otherwise the helper, its request made and its
  // start wait begun.
  static std::unique_ptr<InterstitialAdHelper> NewInstance(const std::optional<models::InterstitialAdData>& data, bool isTest);
  ~InterstitialAdHelper() override;

  // Shows the loaded interstitial if the gate is open, then requests the next one and restarts the
  // wait. `id` only names the request in the log.
  void Show(const std::string& id);
  // Closes the gate for DelayBetweenAds seconds.
  void RefreshDelay();

 private:
  InterstitialAdHelper(models::InterstitialAdData data, bool isTest);

  void Request();
  // Forgets the current interstitial after detaching from it; the SDK keeps it if it is on screen.
  void Clear();
  void AvailableDelay(float delay);
  void Available();

  void OnAdLoaded();
  void OnAdFailedToLoad(const std::string& message);
  void OnAdOpening(const platform::ads::AdEventArgs& args);
  void OnAdClosed(const platform::ads::AdEventArgs& args);
  void OnAdLeavingApplication(const platform::ads::AdEventArgs& args);

  bool _isAvailable = false;
  models::InterstitialAdData _data;
  std::shared_ptr<platform::ads::InterstitialAd> _interstitialView;
};

}  // namespace org::vandrel::framework::services::ads
