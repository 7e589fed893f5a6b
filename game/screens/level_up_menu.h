#pragma once
// The level-up menu, opened by the level bar's button after the level has risen. It shows the
// level's bonus (GameConfig::LevelEarned at the new level) and the bonus times KOEF on a rewarded
// video button. Collecting pays the bonus, a completed video pays it KOEF times; either way the
// menu pays once per showing and gives way to MainMenu. A failed or skipped video leaves it open.

#include "engine/core/handle.h"
#include "framework/menus/base_menu.h"

class TextWithFormat;

namespace org::vandrel::framework::services::ads {
class RewardButtonView;
}

namespace org::vandrel::corvath {

class LevelUpMenu final : public framework::template_::game::menus::BaseMenu {
 public:
  // The multiple a watched video pays.
  static constexpr float KOEF = 3;
  // The rewarded placement of the video button.
  static constexpr const char* REWARD_PLACEMENT = "coins_level";

  struct Def {
    engine::Handle<TextWithFormat> coinsText;
    engine::Handle<TextWithFormat> coinsX5Text;  // the bonus times KOEF
    engine::Handle<framework::services::ads::RewardButtonView> rewardButtonView;
  };

  LevelUpMenu();
  explicit LevelUpMenu(Def def);

  // The bonus fixed when the menu last opened.
  double Coins() const { return _coins; }

  // The collect button's handler; callable directly, as a tap would.
  void OnClickClose();

  void Start() override;

 protected:
  void ShowStart() override;
  void HideStart() override;

 private:
  void OnRewardComplete();
  void Pay(double coins);

  engine::Handle<TextWithFormat> _coinsText;
  engine::Handle<TextWithFormat> _coinsX5Text;
  engine::Handle<framework::services::ads::RewardButtonView> _rewardButtonView;
  double _coins = 0;
  float _koef = KOEF;
  bool _paid = false;
};

}  // namespace org::vandrel::corvath
