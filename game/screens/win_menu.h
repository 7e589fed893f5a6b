#pragma once
// The menu the stage controller opens when the stage's object is destroyed:
//
//   MenusController::Instance()->Show<org::vandrel::corvath::WinMenu>();
//
// It shows "STAGE n COMPLETE" for the current stage and the reward for it, the `WinEarned` curve
// of the game configuration at that stage. COLLECT pays the reward. The X3 button plays the
// rewarded video "coins_win"; once it has been watched to the end the multiplier strip spins, and
// the tile that stops under the marker multiplies the reward. A video that fails or is closed early
// pays nothing and leaves COLLECT as it was. Either way of paying advances the stage in the saved
// player record once and reloads the game scene "Main", which builds the next stage: one payment
// per showing, and taps during the spin or the scene change that follows do nothing.

#include "engine/core/handle.h"
#include "framework/menus/base_menu.h"
#include "game/screens/circle_scroll.h"

class TextWithFormat;

namespace engine::ui {
class Text;
}
namespace org::vandrel::framework::services::ads {
class RewardButtonView;
}

namespace org::vandrel::corvath {

class WinMenu final : public framework::template_::game::menus::BaseMenu {
 public:
  // The game scene that collecting reloads.
  static constexpr const char* GAME_SCENE = "Main";
  static constexpr const char* REWARD_PLACEMENT = "coins_win";
  // What a watched video pays when there is no strip to spin.
  static constexpr int KOEF = 3;
  // Game seconds the paid multiple stays on screen before the next stage loads.
  static constexpr float SHOW_PAID_SECONDS = 1;

  struct Def {
    engine::Handle<CircleScroll> multiplierScroll;
    engine::Handle<engine::ui::Text> stageText;
    engine::Handle<TextWithFormat> coinsText;  // the reward, then what was paid
    engine::Handle<framework::services::ads::RewardButtonView> rewardButtonView;  // the X3 button
  };

  WinMenu();
  explicit WinMenu(Def def);

  // The table is not read; the stage label and the reward follow the player record.
  void SetData(const framework::DataTableRef& data) override;

  // Bound to the COLLECT button; callable directly, as a tap would.
  void OnClickCollect();
  // What a watched "coins_win" video does: spins the strip, whose result is paid.
  void OnClickCollectX3Coins();

  CircleScroll* MultiplierScroll() const { return _multiplierScroll.Get(); }
  // The reward of this showing before any multiple.
  double Reward() const { return _reward; }
  bool Paid() const { return _paid; }
  bool Spinning() const { return _spinning; }

  void Start() override;

 protected:
  void ShowStart() override;

 private:
  void OnEndScroll(int multiplier);
  void Pay(int multiplier);
  void LoadNextStage();

  engine::Handle<CircleScroll> _multiplierScroll;
  engine::Handle<engine::ui::Text> _stageText;
  engine::Handle<TextWithFormat> _coinsText;
  engine::Handle<framework::services::ads::RewardButtonView> _rewardButtonView;
  double _reward = 0;
  bool _spinning = false;
  bool _paid = false;
};

}  // namespace org::vandrel::corvath
