#pragma once
// The console's ads page: a button for every configured rewarded and interstitial placement, in
// the record's order, and the banner's four controls. Buttons beyond the placements are hidden;
// placements beyond the buttons are reported once.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "framework/debug/test_ad_button_item.h"

namespace org::vandrel::framework::test {

class TestPanelAds final : public engine::Component {
 public:
  struct Def {
    std::vector<TestAdButtonItem*> buttonsInterstitial;
    std::vector<TestAdButtonItem*> buttonsReward;
  };

  explicit TestPanelAds(Def def);

  void Start() override;

  void ClickShowBanner();
  void ClickHideBanner();
  void ClickBannerToTop();
  void ClickBannerToBottom();

 private:
  static void Fill(const std::vector<engine::Handle<TestAdButtonItem>>& buttons,
                   const std::vector<models::AdIdData>& placements, const char* kind);

  std::vector<engine::Handle<TestAdButtonItem>> _buttonsInterstitial;
  std::vector<engine::Handle<TestAdButtonItem>> _buttonsReward;
};

}  // namespace org::vandrel::framework::test
