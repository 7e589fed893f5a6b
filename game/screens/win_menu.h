#pragma once
// The menu the stage controller opens when the stage's object is destroyed:
//
//   MenusController::Instance()->Show<org::vandrel::corvath::WinMenu>();
//
// It shows "STAGE n COMPLETE" for the current stage. Either collect button advances the stage in
// the saved player record and reloads the game scene "Main", which builds the next stage. The menu
// pays no coins and leaves its multiplier strip still; the X3 button is the place for a multiplied
// reward. One collect per showing: taps during the scene change that follows do nothing.

#include "engine/core/handle.h"
#include "framework/menus/base_menu.h"
#include "game/screens/circle_scroll.h"

namespace engine::ui {
class Text;
}

namespace org::vandrel::corvath {

class WinMenu final : public framework::template_::game::menus::BaseMenu {
 public:
  // The game scene that collecting reloads.
  static constexpr const char* GAME_SCENE = "Main";

  struct Def {
    engine::Handle<CircleScroll> multiplierScroll;
    engine::Handle<engine::ui::Text> stageText;
  };

  WinMenu();
  explicit WinMenu(Def def);

  // The table is not read; the stage label follows the player record.
  void SetData(const framework::DataTableRef& data) override;

  // Bound to the buttons of the template; callable directly, as a tap would.
  void OnClickCollect();
  void OnClickCollectX3Coins();

  CircleScroll* MultiplierScroll() const { return _multiplierScroll.Get(); }

 protected:
  void ShowStart() override;
  void ShowComplete() override;

 private:
  // Receives the multiplier strip's result once it stops; a multiplied reward is not paid.
  void OnEndScroll(int multiplier);

  engine::Handle<CircleScroll> _multiplierScroll;
  engine::Handle<engine::ui::Text> _stageText;
  bool _collected = false;
};

}  // namespace org::vandrel::corvath
