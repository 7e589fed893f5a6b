/*
 * Offers a level's bonus and pays it at most once per showing. ShowStart clears the paid flag and
 * fixes the amount; the collect button and the completed video then both end in Pay, with the
 * plain or the multiplied bonus. Start hands the video button its handler once, so showing the
 * menu again does not repeat it.
 */
#include "game/screens/level_up_menu.h"

#include <utility>

#include "framework/core/log.h"
#include "framework/menus/menus_controller.h"
#include "framework/services/ads/reward_button_view.h"
#include "game/model/game_config.h"
#include "game/model/text_with_format.h"
#include "game/model/user_data_controller.h"
#include "game/screens/main_menu.h"
#include "game/screens/screen_sounds.h"

namespace org::vandrel::corvath {

using framework::template_::game::controllers::MenusController;
using pellmoor::controllers::IncCoinsType;
using pellmoor::controllers::UserDataController;

LevelUpMenu::LevelUpMenu() : LevelUpMenu(Def{}) {}

LevelUpMenu::LevelUpMenu(Def def)
    : _coinsText(std::move(def.coinsText)),
      _coinsX5Text(std::move(def.coinsX5Text)),
      _rewardButtonView(std::move(def.rewardButtonView)) {}

void LevelUpMenu::Start() {
  if (auto* button = _rewardButtonView.Get())
    button->Init(REWARD_PLACEMENT, engine::Action::Bind(this, &LevelUpMenu::OnRewardComplete), nullptr);
}

void LevelUpMenu::ShowStart() {
  _paid = false;
  screen_sounds::HearMenus();
  screen_sounds::PlayUi(screen_sounds::LEVEL_UP);
  // The level-up handler has raised the level before opening the menu: this is the new level's bonus.
  _coins = GameConfig::LevelEarned().GetValue(UserDataController::Instance().Level());
  if (TextWithFormat* text = _coinsText.Get()) text->SetValue(_coins);
  // With _koef at 3, a bonus of 200 shows 600 here, the same product OnRewardComplete pays.
  if (TextWithFormat* text = _coinsX5Text.Get()) text->SetValue(_coins * _koef);
}

// Undoes the HearMenus of ShowStart; the two calls belong together.
void LevelUpMenu::HideStart() { screen_sounds::HearGame(); }

void LevelUpMenu::OnClickClose() { Pay(_coins); }

void LevelUpMenu::OnRewardComplete() { Pay(_coins * _koef); }

void LevelUpMenu::Pay(double coins) {
  // A second tap while the menu hides, or a video ending after a collect, would pay again.
  if (_paid || !IsShow()) return;
  // Set before the coins change, so a listener that leads back here during the update cannot pay
  // twice.
  _paid = true;
  UserDataController::Instance().ChangeCoins(coins, IncCoinsType::NONE, {0, 0, 0});
  MenusController* manager = MenusController::Instance();
  // The coins are already credited here. Without a controller the menu stays open, but further
  // taps pay nothing.
  if (!manager) {
    framework::Log::E("LevelUpMenu.Pay", "no MenusController to show the main menu");
    return;
  }
  manager->Show<MainMenu>();
}

}  // namespace org::vandrel::corvath
