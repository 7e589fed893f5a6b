/*
 * Hands the configured ad placements out to the page's fixed buttons and passes the banner clicks
 * to ServiceAds. Start reads the service's data once, so later changes to it do not reach the
 * buttons.
 */
#include "framework/debug/test_panel_ads.h"

#include <string>

#include "engine/core/game_object.h"
#include "framework/core/log.h"
#include "framework/services/ads/service_ads.h"

namespace org::vandrel::framework::test {

using services::ads::ServiceAds;

TestPanelAds::TestPanelAds(Def def) {
  for (TestAdButtonItem* button : def.buttonsInterstitial) _buttonsInterstitial.emplace_back(button);
  for (TestAdButtonItem* button : def.buttonsReward) _buttonsReward.emplace_back(button);
}

void TestPanelAds::Start() {
  const models::AdsData& data = ServiceAds::Instance().Data();
  // Without the service's configuration (ads switched off) the page stays as authored.
  if (!data.Banner && !data.Insterstitial && !data.Reward) return;
  // A kind missing from the configuration counts as an empty list, so Fill hides all its buttons.
  static const std::vector<models::AdIdData> none;
  Fill(_buttonsReward, data.Reward ? data.Reward->Ads : none, "rewarded");
  Fill(_buttonsInterstitial, data.Insterstitial ? data.Insterstitial->Ads : none, "interstitial");
}

void TestPanelAds::Fill(const std::vector<engine::Handle<TestAdButtonItem>>& buttons,
                        const std::vector<models::AdIdData>& placements, const char* kind) {
  // All buttons are hidden first, then one is shown per placement: with five buttons and three
  // placements the last two stay hidden.
  for (const auto& button : buttons)
    if (button) button->Owner().SetActive(false);
  for (std::size_t i = 0; i < placements.size() && i < buttons.size(); ++i) {
    TestAdButtonItem* button = buttons[i].Get();
    // A button that is gone uses up its index: its placement is skipped, not moved to the next
    // button.
    if (!button) continue;
    button->Owner().SetActive(true);
    button->Init(placements[i]);
  }
  // Seven placements on five buttons are reported as 2 not listed.
  if (placements.size() > buttons.size())
    Log::E("TestPanelAds.Start", std::string("more ") + kind + " placements than buttons: " +
                                     std::to_string(placements.size() - buttons.size()) + " not listed");
}

void TestPanelAds::ClickShowBanner() { ServiceAds::Instance().ShowBanner(); }
void TestPanelAds::ClickHideBanner() { ServiceAds::Instance().HideBanner(); }
void TestPanelAds::ClickBannerToTop() { ServiceAds::Instance().BannerToTop(); }
void TestPanelAds::ClickBannerToBottom() { ServiceAds::Instance().BannerToBottom(); }

}  // namespace org::vandrel::framework::test
