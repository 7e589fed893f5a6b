#pragma once
// Owns the SDK's banner view: requests it once at creation, then shows, hides and moves it.
// OnRefreshBanner is raised after the load, every show and hide, and every move. A banner that
// fails to load is not requested again.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "framework/models/app_data.h"
#include "framework/services/ads/base_ad_helper.h"

namespace org::vandrel::framework::services::ads {

class BannerAdHelper final : public BaseAdHelper {
 public:
  // Null when `data` is absent or not available; otherwise the helper, its request already made.
  static std::unique_ptr<BannerAdHelper> NewInstance(const std::optional<models::BannerAdData>& data, bool isTest);
  ~BannerAdHelper() override;

  // Refused (logged) until the banner has loaded.
  void Show();
  void Hide();
  // Move the banner whether or not it has loaded.
  void ToTop();
  void ToBottom();
  // Pixels; 0 unless the banner is loaded and shown.
  float GetHeight() const;

  bool IsTop() const { return _isTop; }
  bool IsShow() const { return _isBannerShow; }
  engine::Sink<> OnRefreshBanner() { return _onRefreshBanner.AsSink(); }

 private:
  BannerAdHelper(models::BannerAdData data, bool isTest);

  void Request();
  void Subscribe();
  void Unsubscribe();
  void HandlerOnAdLoaded();
  void HandlerOnAdFailedToLoad(const std::string& message);
  void HandlerOnAdOpening(const platform::ads::AdEventArgs& args);
  void HandlerOnAdClosed(const platform::ads::AdEventArgs& args);

  models::BannerAdData _data;
  std::shared_ptr<platform::ads::BannerView> _bannerView;
  bool _bannerIsLoaded = false;  // never cleared once set
  bool _isBannerShow = false;
  bool _isTop = false;
  engine::Event<> _onRefreshBanner;
};

}  // namespace org::vandrel::framework::services::ads
