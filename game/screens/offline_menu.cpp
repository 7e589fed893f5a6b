#include "game/screens/offline_menu.h"

#include <cmath>
#include <string>

#include "framework/core/log.h"
#include "framework/localization/localized_text_view.h"
#include "framework/localization/service_localization.h"
#include "framework/menus/menus_controller.h"
#include "framework/services/ads/reward_button_view.h"
#include "game/model/offline_earnings.h"
#include "game/model/string_extensions.h"
#include "game/model/text_with_format.h"
#include "game/model/unit_texts.h"
#include "game/screens/main_menu.h"
#include "game/screens/offline_menu_template.h"
#include "game/screens/screen_sounds.h"

namespace org::vandrel::corvath {

using framework::template_::game::controllers::MenusController;

namespace {

// Minutes to the nearest, kept in int range: a date's rounding must not turn 10m into 9m.
int Minutes(double seconds) {
  const double minutes = std::round(seconds / 60);
  return minutes >= 1e9 ? 1'000'000'000 : minutes > 0 ? static_cast<int>(minutes) : 0;
}

}  // namespace

void OfflineMenu::Start() {
  if (auto* button = _def.rewardButtonView.Get())
    button->Init(REWARD_PLACEMENT, engine::Action::Bind(this, &OfflineMenu::OnRewardComplete), nullptr);
}

void OfflineMenu::ShowStart() {
  screen_sounds::HearMenus();
  // Bound to this menu, the subscription ends with it.
  if (OfflineEarnings* earnings = OfflineEarnings::Instance(); earnings && !_subscribed) {
    earnings->OnPendingChanged().Subscribe(engine::Action::Bind(this, &OfflineMenu::Refresh));
    // The durations are plain labels: they are written again in a new language's letters.
    framework::services::ServiceLocalization::Instance().OnChangeLanguage().Subscribe(
        engine::Action::Bind(this, &OfflineMenu::Refresh));
    _subscribed = true;
  }
  Refresh();
}

void OfflineMenu::HideStart() { screen_sounds::HearGame(); }

void OfflineMenu::Refresh() {
  const OfflineEarnings* earnings = OfflineEarnings::Instance();
  // Collected: the texts stay as they were while the menu hides.
  if (!earnings || !earnings->HasPending()) return;
  const OfflineRecord::Credit& credit = *earnings->Pending();
  if (engine::ui::Text* text = _def.durationText.Get())
    text->SetText(StringExtensions::MinutesToText(Minutes(credit.awaySeconds), UnitTexts::Current()));
  if (engine::ui::Text* text = _def.limitText.Get()) {
    const bool cut = credit.creditedSeconds < credit.awaySeconds;
    text->Owner().SetActive(cut);
    if (cut)
      framework::items::LocalizedTextView::On(*text).SetText(
          text_keys::OFFLINE_LIMIT, StringExtensions::MinutesToText(Minutes(credit.creditedSeconds), UnitTexts::Current()));
  }
  if (TextWithFormat* text = _def.coinsText.Get()) text->SetValue(credit.coins);
  if (TextWithFormat* text = _def.coinsX3Text.Get()) text->SetValue(credit.coins * KOEF);
}

void OfflineMenu::OnClickCollect() { Pay(1); }

void OfflineMenu::OnRewardComplete() { Pay(KOEF); }

void OfflineMenu::Pay(double multiple) {
  // The model pays a credit once: a second tap, or a video ending after a collect, finds none.
  OfflineEarnings* earnings = OfflineEarnings::Instance();
  if (!earnings || !earnings->Collect(multiple) || !IsShow()) return;
  screen_sounds::PlayCoin();
  MenusController* manager = MenusController::Instance();
  if (!manager) {
    framework::Log::E("OfflineMenu.Pay", "no MenusController to show the main menu");
    return;
  }
  manager->Show<MainMenu>();
}

}  // namespace org::vandrel::corvath
