/*
 * Ties a button to one ad placement: Init stores the placement and labels the button, Start
 * subscribes to the click, and OnClick picks the ad service call by the button's type. A click
 * before Init only logs an error.
 */
#include "framework/debug/test_ad_button_item.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/core/log.h"
#include "framework/services/ads/reward_button_view.h"
#include "framework/services/ads/service_ads.h"

namespace org::vandrel::framework::test {

using services::ads::RewardButtonView;
using services::ads::ServiceAds;

void TestAdButtonItem::Init(const models::AdIdData& data) {
  _data = data;
  if (auto* label = Owner().GetComponentInChildren<engine::ui::Text>(true)) label->SetText(data.Name);
  // The view gets the same placement name, so its own click and this button's label refer to one
  // ad.
  if (auto* view = Owner().GetComponent<RewardButtonView>()) view->Init(data.Name, {}, {});
}

void TestAdButtonItem::Start() {
  // Without a Button on the object nothing is subscribed, and OnClick runs only if called
  // directly.
  if (auto* button = Owner().GetComponent<engine::ui::Button>())
    button->OnClick().Subscribe(engine::Action::Bind(this, &TestAdButtonItem::OnClick));
}

void TestAdButtonItem::OnClick() {
  if (!_data) {
    Log::E("TestAdButtonItem.OnClick", "data is null");
    return;
  }
  switch (_type) {
    case Type::REWARD:
      // The view shows the video on this same click; a second show would be refused anyway.
      if (Owner().GetComponent<RewardButtonView>()) return;
      ServiceAds::Instance().ShowVideoRewarded(_data->Name, "", {}, {});
      return;
    case Type::INTERSTITIAL:
      ServiceAds::Instance().TryShowInterstitial(_data->Name, "");
      return;
  }
}

}  // namespace org::vandrel::framework::test
