#pragma once
// The menu of a lost stage: "STAGE n" for the current stage, and two buttons that both reload the
// game scene "Main" on the same stage. While it is up the menus' sounds are heard and the game's are
// muted. Nothing in the game opens it yet.

#include "engine/core/handle.h"
#include "framework/menus/base_menu.h"

namespace engine::ui {
class Text;
}

namespace org::vandrel::corvath {

class LoseMenu final : public framework::template_::game::menus::BaseMenu {
 public:
  static constexpr const char* GAME_SCENE = "Main";

  struct Def {
    engine::Handle<engine::ui::Text> stageText;
  };

  LoseMenu();
  explicit LoseMenu(Def def);

  // The table is not read; the stage label follows the player record.
  void SetData(const framework::DataTableRef& data) override;

  // Bound to the buttons of the template.
  void OnClickRestore();
  void OnClickClose();

 protected:
  void ShowStart() override;
  void HideStart() override;

 private:
  engine::Handle<engine::ui::Text> _stageText;
};

}  // namespace org::vandrel::corvath
