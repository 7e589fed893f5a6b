#pragma once
// The "While you were away" menu: the time away, the coins it earned and, when the time away was
// longer than offline earning lasts, how long that is. COLLECT pays the coins, a completed video
// pays them KOEF times; either pays once (OfflineEarnings::Collect), then MainMenu shows again. A
// failed or skipped video leaves the menu open. Opened by OfflineMenuOpener.

#include <utility>

#include "engine/core/handle.h"
#include "engine/ui/text.h"
#include "framework/menus/base_menu.h"

class TextWithFormat;

namespace org::vandrel::framework::services::ads {
class RewardButtonView;
}

namespace org::vandrel::corvath {

class OfflineMenu final : public framework::template_::game::menus::BaseMenu {
 public:
  // The multiple a watched video pays.
  static constexpr double KOEF = 3;
  // The rewarded placement of the video button.
  static constexpr const char* REWARD_PLACEMENT = "coins_main";

  struct Def {
    engine::Handle<engine::ui::Text> durationText;
    engine::Handle<engine::ui::Text> limitText;  // hidden unless the absence outlasted the limit
    engine::Handle<TextWithFormat> coinsText;
    engine::Handle<TextWithFormat> coinsX3Text;  // the coins times KOEF
    engine::Handle<framework::services::ads::RewardButtonView> rewardButtonView;
  };

  OfflineMenu() = default;
  explicit OfflineMenu(Def def) : _def(std::move(def)) {}

  // The collect button's handler; callable directly, as a tap would.
  void OnClickCollect();

  void Start() override;

 protected:
  void ShowStart() override;
  void HideStart() override;

 private:
  // Shows the waiting credit; it may grow while the menu is open.
  void Refresh();
  void OnRewardComplete();
  void Pay(double multiple);

  Def _def;
  bool _subscribed = false;
};

}  // namespace org::vandrel::corvath
