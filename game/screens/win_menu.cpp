#include "game/screens/win_menu.h"

#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "framework/localization/localized_text_view.h"
#include "framework/scene/scene_loader.h"
#include "framework/services/ads/reward_button_view.h"
#include "game/model/game_config.h"
#include "game/model/text_with_format.h"
#include "game/model/user_data_controller.h"
#include "game/screens/screen_sounds.h"
#include "game/screens/text_keys.h"

namespace org::vandrel::corvath {

using pellmoor::controllers::IncCoinsType;
using pellmoor::controllers::UserDataController;

WinMenu::WinMenu() : WinMenu(Def{}) {}

WinMenu::WinMenu(Def def)
    : _multiplierScroll(std::move(def.multiplierScroll)),
      _stageText(std::move(def.stageText)),
      _coinsText(std::move(def.coinsText)),
      _rewardButtonView(std::move(def.rewardButtonView)) {}

void WinMenu::Start() {
  // A failed video needs nothing undone: COLLECT still pays the plain reward.
  if (auto* button = _rewardButtonView.Get())
    button->Init(REWARD_PLACEMENT, engine::Action::Bind(this, &WinMenu::OnClickCollectX3Coins), nullptr);
}

void WinMenu::SetData(const framework::DataTableRef& /*data*/) {
  const int stage = UserDataController::Instance().Stage();
  if (engine::ui::Text* text = _stageText.Get())
    framework::items::LocalizedTextView::On(*text).SetText(text_keys::STAGE_COMPLETE, std::to_string(stage));
  _reward = GameConfig::WinEarned().GetValue(stage);
  if (TextWithFormat* coins = _coinsText.Get()) coins->SetValue(_reward);
}

void WinMenu::ShowStart() {
  _spinning = false;
  _paid = false;
  if (auto* button = _rewardButtonView.Get()) button->Owner().SetActive(true);
  screen_sounds::HearMenus();
}

void WinMenu::OnClickCollect() {
  if (_spinning) return;
  Pay(1);
}

void WinMenu::OnClickCollectX3Coins() {
  // A video that ends after a collect, or a second one during the spin, pays nothing more.
  if (_spinning || _paid || !IsShow()) return;
  CircleScroll* scroll = _multiplierScroll.Get();
  if (!scroll || !scroll->Owner().ActiveInHierarchy()) {
    Pay(KOEF);
    return;
  }
  _spinning = true;
  // A second video would pay nothing more: the button goes for the rest of this showing.
  if (auto* button = _rewardButtonView.Get()) button->Owner().SetActive(false);
  scroll->Run(engine::Callback<void(int)>::Bind(this, &WinMenu::OnEndScroll));
}

void WinMenu::OnEndScroll(int multiplier) {
  _spinning = false;
  Pay(multiplier);
}

void WinMenu::Pay(int multiplier) {
  // A second tap before the reload would pay twice and skip a stage.
  if (_paid) return;
  _paid = true;
  const double coins = _reward * multiplier;
  // Paid and advanced at once, so that quitting while the result shows loses nothing.
  UserDataController& user = UserDataController::Instance();
  user.ChangeCoins(coins, IncCoinsType::NONE, {0, 0, 0});
  user.IncStage();
  if (multiplier == 1) {
    LoadNextStage();
    return;
  }
  if (TextWithFormat* text = _coinsText.Get()) text->SetValue(coins);
  Invoke(&WinMenu::LoadNextStage, SHOW_PAID_SECONDS);
}

void WinMenu::LoadNextStage() { framework::scene::SceneLoader::LoadScene(GAME_SCENE); }

}  // namespace org::vandrel::corvath
