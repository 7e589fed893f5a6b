#pragma once
// The level bar of the top bar. While it fills (LevelController fills it over time) it shows
// "LVL n" over the bar; once full the level text gives way to the level-up button, whose tap raises
// the player's level, empties the bar and opens LevelUpMenu.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/model/user_data_controller.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace org::vandrel::corvath {

class LevelView final : public engine::Component {
 public:
  struct Def {
    engine::Handle<engine::ui::Image> progressImage;  // filled 0..1
    engine::Handle<engine::ui::Text> levelText;
    engine::Handle<engine::ui::Button> levelUpBtn;
  };

  LevelView();
  explicit LevelView(Def def);

  // The level-up button's handler; callable directly, as a tap would.
  void OnClickLevelUp();
  // Filling: the level text shows and the button hides; full: the other way round.
  void RefreshView(bool inProgress);

  void Start() override;
  void OnDestroy() override;

 private:
  void OnUpdateLevelProgress(float value);
  void OnUpdateUser(const pellmoor::models::UserData& record, pellmoor::controllers::UpdateUserType type);

  engine::Handle<engine::ui::Image> _progressImage;
  engine::Handle<engine::ui::Text> _levelText;
  engine::Handle<engine::ui::Button> _levelUpBtn;
};

}  // namespace org::vandrel::corvath
