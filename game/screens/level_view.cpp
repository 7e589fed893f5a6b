/*
 * Shows either the level number or a level-up button, depending on how full the progress bar is.
 * Progress from LevelController moves the bar, and a full bar swaps the text for the button. A tap
 * on it raises the level, empties the bar, brings the text back and opens LevelUpMenu. Start
 * subscribes to two controllers that can outlive this view, so OnDestroy has to remove both
 * listeners.
 */
#include "game/screens/level_view.h"

#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/run_singleton.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/core/log.h"
#include "framework/localization/localized_text_view.h"
#include "framework/menus/menus_controller.h"
#include "game/model/level_controller.h"
#include "game/screens/level_up_menu.h"
#include "game/screens/text_keys.h"

namespace org::vandrel::corvath {

using framework::template_::game::controllers::MenusController;
using pellmoor::controllers::UpdateUserType;
using pellmoor::controllers::UserDataController;
using pellmoor::models::UserData;

namespace {

using ProgressListener = engine::Callback<void(float)>;
using UserListener = engine::Callback<void(const UserData&, UpdateUserType)>;

}  // namespace

LevelView::LevelView() : LevelView(Def{}) {}

LevelView::LevelView(Def def)
    : _progressImage(std::move(def.progressImage)), _levelText(std::move(def.levelText)), _levelUpBtn(std::move(def.levelUpBtn)) {}

void LevelView::Start() {
  if (engine::ui::Button* button = _levelUpBtn.Get())
    button->OnClick().Subscribe(engine::Action::Bind(this, &LevelView::OnClickLevelUp));
  LevelController& level = LevelController::Instance();
  level.OnUpdateLevelProgress().Subscribe(ProgressListener::Bind(this, &LevelView::OnUpdateLevelProgress));
  // Comes before the progress call: that call may switch to the button, and this one would hide it
  // again.
  RefreshView(true);
  // The fill outlives scene loads: a bar that filled before this view existed turns full at once.
  OnUpdateLevelProgress(level.Progress());
  UserDataController::Instance().OnUpdateUser().Subscribe(UserListener::Bind(this, &LevelView::OnUpdateUser));
}

void LevelView::OnDestroy() {
  // At shutdown the controllers may be gone before the scenes; none is made to be left.
  if (LevelController* level = engine::RunSingleton<LevelController>::Existing())
    level->OnUpdateLevelProgress().Unsubscribe(ProgressListener::Bind(this, &LevelView::OnUpdateLevelProgress));
  // Unsubscribing takes a freshly bound callback, so it has to name the same object and method as
  // the one in Start.
  if (UserDataController* user = engine::RunSingleton<UserDataController>::Existing())
    user->OnUpdateUser().Unsubscribe(UserListener::Bind(this, &LevelView::OnUpdateUser));
}

// With `inProgress` true the text shows and the button hides; false does the reverse. The number
// is written in both cases, so the text is current when it reappears. A missing widget is skipped.
void LevelView::RefreshView(bool inProgress) {
  if (engine::ui::Text* text = _levelText.Get()) {
    framework::items::LocalizedTextView::On(*text).SetText(text_keys::LEVEL,
                                                           std::to_string(UserDataController::Instance().Level()));
    text->Owner().SetActive(inProgress);
  }
  if (engine::ui::Button* button = _levelUpBtn.Get()) button->Owner().SetActive(!inProgress);
}

void LevelView::OnUpdateLevelProgress(float value) {
  engine::ui::Image* image = _progressImage.Get();
  if (!image) return;
  image->SetFillAmount(value);
  // Only switches towards the button: 0.4 just moves the bar, 1 brings the button up. A later,
  // lower value does not bring the text back; OnClickLevelUp or a level update does. Without an
  // image this is never reached.
  if (image->FillAmount() >= 1) RefreshView(false);
}

void LevelView::OnClickLevelUp() {
  // Has to come first: RefreshView prints the current level, and LevelUpMenu looks up its bonus by
  // that level when it opens.
  LevelController::Instance().IncLevel();
  if (engine::ui::Image* image = _progressImage.Get()) image->SetFillAmount(0);
  RefreshView(true);
  MenusController* manager = MenusController::Instance();
  // The level has already risen by now, so a missing controller costs only the menu, not the
  // level.
  if (!manager) {
    framework::Log::E("LevelView.OnClickLevelUp", "no MenusController to show the level-up menu");
    return;
  }
  manager->Show<LevelUpMenu>();
}

// Other kinds of user update are ignored. The record is not needed, because RefreshView asks the
// controller for the level; the bar's fill is left as it is.
void LevelView::OnUpdateUser(const UserData& /*record*/, UpdateUserType type) {
  if (type == UpdateUserType::LEVEL) RefreshView(true);
}

}  // namespace org::vandrel::corvath
