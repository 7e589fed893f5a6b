/*
 * Draws one upgrade button and sells the next level of its parameter for coins or for a rewarded
 * video. Start finds the parameter and subscribes to its changes, the player's coins and the
 * video's availability, all of which lead to RefreshView; that picks a State and derives the tint,
 * the indicator and whether the button takes taps. OnClick compares coins and price afresh, and
 * the level rises at once for coins or in OnRewardComplete for a video. OnDestroy takes the
 * subscriptions back.
 */
#include "game/screens/param_button.h"

#include <limits>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/run_singleton.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/core/log.h"
#include "framework/localization/localized_text_view.h"
#include "framework/localization/service_localization.h"
#include "framework/services/ads/service_ads.h"
#include "game/model/game_config.h"
#include "game/model/params_controller.h"
#include "game/model/string_extensions.h"
#include "game/model/unit_texts.h"
#include "game/screens/text_keys.h"

namespace org::vandrel::corvath {

namespace {

using framework::services::ServiceLocalization;
using framework::services::ads::ServiceAds;
using pellmoor::controllers::IncCoinsType;
using pellmoor::controllers::UpdateUserType;
using pellmoor::controllers::UserDataController;
using pellmoor::models::UserData;

using UserListener = engine::Callback<void(const UserData&, UpdateUserType)>;
using VideoListener = engine::Callback<void(const std::string&, bool)>;

// Truncated towards zero; a curve that runs off the whole numbers shows its nearest end.
int WholeMinutes(double minutes) {
  // Written as a negation so that NaN, for which every comparison is false, also gives 0.
  if (!(minutes > 0)) return 0;
  // Casting a double beyond the range of int is undefined, so large values and infinity stop here;
  // 12.9 passes on and becomes 12.
  if (minutes >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(minutes);
}

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* target = object.Get()) target->SetActive(shown);
}

}  // namespace

ParamButton::ParamButton(Def def)
    : _paramName(std::move(def.paramName)),
      _nameText(std::move(def.nameText)),
      _levelText(std::move(def.levelText)),
      _priceText(std::move(def.priceText)),
      _valueText(std::move(def.valueText)),
      _priceCoins(std::move(def.priceCoins)),
      _priceVideo(std::move(def.priceVideo)),
      _priceMax(std::move(def.priceMax)),
      _bgImage(std::move(def.bgImage)),
      _activeColor(def.activeColor),
      _rewardColor(def.rewardColor),
      _passiveColor(def.passiveColor),
      _isEnabledAd(def.isEnabledAd) {}

void ParamButton::Start() {
  // Looked up before the first RefreshView, which sets whether the button can be pressed. Without
  // a button the error is logged and the labels still work.
  _btn = Owner().GetComponent<engine::ui::Button>();
  if (engine::ui::Button* button = _btn.Get()) {
    button->OnClick().Subscribe(engine::Action::Bind(this, &ParamButton::OnClick));
  } else {
    framework::Log::E("ParamButton.Start", "button is null for '" + Owner().Name() + "'");
  }
  _data = ParamsController::Instance().GetParam(_paramName);
  if (_data) _data->OnUpdate().Subscribe(engine::Action::Bind(this, &ParamButton::RefreshView));
  // Drawn once by hand, since the subscriptions report only later changes.
  RefreshView();
  UserDataController::Instance().OnUpdateUser().Subscribe(UserListener::Bind(this, &ParamButton::OnUpdateUser));
  ServiceAds::Instance().OnRefreshVideoReward().Subscribe(
      VideoListener::Bind(this, &ParamButton::OnRefreshVideoReward));
  // The price label follows the language itself; the farm time is a plain label.
  if (_valueText) {
    ServiceLocalization::Instance().OnChangeLanguage().Subscribe(
        engine::Action::Bind(this, &ParamButton::ShowFarmTime));
  }
}

// Each Bind repeats the object and method used in Start, so that it names the same listener to
// remove.
void ParamButton::OnDestroy() {
  // At shutdown the controllers may be gone before the scenes; the handle reads null then.
  if (ParamData* data = _data.Get()) data->OnUpdate().Unsubscribe(engine::Action::Bind(this, &ParamButton::RefreshView));
  _data = nullptr;
  if (UserDataController* user = engine::RunSingleton<UserDataController>::Existing())
    user->OnUpdateUser().Unsubscribe(UserListener::Bind(this, &ParamButton::OnUpdateUser));
  if (ServiceAds* ads = engine::RunSingleton<ServiceAds>::Existing())
    ads->OnRefreshVideoReward().Unsubscribe(VideoListener::Bind(this, &ParamButton::OnRefreshVideoReward));
  if (ServiceLocalization* localization = engine::RunSingleton<ServiceLocalization>::Existing())
    localization->OnChangeLanguage().Unsubscribe(engine::Action::Bind(this, &ParamButton::ShowFarmTime));
}

// The caller must have checked _data. The order decides: a parameter at its cap is MAX however
// many coins there are, and coins go before a video. With a price of 100, 100 coins give COINS; 99
// give VIDEO if ads are enabled here and one is ready, otherwise SHORT. No settings, or a MaxLevel
// of 0, means no cap.
ParamButton::State ParamButton::PickState(double coins, double price) const {
  const ParamSetting* setting = _data->Setting();
  const int maxLevel = setting ? setting->MaxLevel : 0;
  if (maxLevel > 0 && _data->Level() >= maxLevel) return State::MAX;
  if (coins >= price) return State::COINS;
  if (_isEnabledAd && ServiceAds::Instance().IsAnyRewardAvailable()) return State::VIDEO;
  return State::SHORT;
}

void ParamButton::RefreshView() {
  // All three indicators go off first, so that exactly one is switched on below; without a
  // parameter they stay off.
  SetShown(_priceCoins, false);
  SetShown(_priceVideo, false);
  SetShown(_priceMax, false);
  if (!_data) return;

  const ParamSetting* setting = _data->Setting();
  const double price = _data->Price();
  // The title is the text's key; a parameter without settings shows its bare name.
  if (engine::ui::Text* text = _nameText.Get())
    framework::items::LocalizedTextView::On(*text).SetText(setting ? setting->Title : _data->Name(), std::nullopt,
                                                           setting != nullptr);
  if (engine::ui::Text* text = _levelText.Get())
    framework::items::LocalizedTextView::On(*text).SetText(text_keys::UPGRADE_LEVEL, std::to_string(_data->Level()));
  if (TextWithFormat* text = _priceText.Get()) text->SetValue(price);
  ShowFarmTime();

  // Kept before _state is overwritten, because the lock at the end depends on the change and not
  // on the state alone.
  const State previous = _state;
  _state = PickState(UserDataController::Instance().Coins(), price);
  const bool clickable = _state == State::COINS || _state == State::VIDEO;
  engine::Color tint = _passiveColor;
  // SHORT and COINS both show the coin price; SHORT differs by its passive tint and by not taking
  // taps.
  engine::Handle<engine::GameObject>* indicator = &_priceCoins;
  if (_state == State::COINS) tint = _activeColor;
  if (_state == State::VIDEO) {
    tint = _rewardColor;
    indicator = &_priceVideo;
  }
  if (_state == State::MAX) indicator = &_priceMax;
  if (engine::ui::Image* image = _bgImage.Get()) image->SetColor(tint);
  SetShown(*indicator, true);
  if (engine::ui::Button* button = _btn.Get()) button->SetInteractable(clickable);

  // Only a redraw that enters the video state locks: coins arrive with nearly every shot, and a
  // lock restarted by each of them would keep the video out of reach for as long as the army fires.
  if (_state == State::VIDEO && previous != State::VIDEO) {
    // While this is set OnClick drops taps, so one aimed at the coin price just before the change
    // does not start a video.
    _isTempLocked = true;
    // If the button left the video state and came back within the lock, the earlier unlock is
    // still due and would end the new lock too soon.
    CancelInvoke(&ParamButton::ResetTempLocked);
    Invoke(&ParamButton::ResetTempLocked, TEMP_LOCK_SECONDS);
  }
}

// Also runs alone when the language changes, so it checks the label and the parameter itself.
void ParamButton::ShowFarmTime() {
  engine::ui::Text* text = _valueText.Get();
  if (!text || !_data) return;
  const int minutes = WholeMinutes(GameConfig::Offline().GetValue(_data->Level()));
  text->SetText(StringExtensions::MinutesToText(minutes, UnitTexts::Current()));
}

void ParamButton::OnClick() {
  if (_isTempLocked || !_data) return;
  UserDataController& user = UserDataController::Instance();
  // Read once, before the level rises, so the amount compared is the amount charged.
  const double price = _data->Price();
  if (user.Coins() >= price) {
    // The coin event redraws every upgrade button, then the level event this one.
    user.ChangeCoins(-price, IncCoinsType::NONE, {0, 0, 0});
    // The charge comes first, so the coin event still sees the old level: with 150 coins and a
    // price of 100, that redraw compares 50 with 100. The level event then compares 50 with the
    // new price.
    _data->IncLevel();
    return;
  }
  ServiceAds& ads = ServiceAds::Instance();
  if (_isEnabledAd && ads.IsAnyRewardAvailable()) {
    // No coins are taken on this path, and the level waits for the video to be completed.
    ads.ShowAnyVideoRewarded(FROM_PLACE_PREFIX + _paramName, engine::Action::Bind(this, &ParamButton::OnRewardComplete),
                             engine::Action::Bind(this, &ParamButton::OnRewardFail));
    return;
  }
  // Neither way of paying is open, so the button may show an outdated state; the redraw brings it
  // in line.
  RefreshView();
}

void ParamButton::OnRewardComplete() {
  // The video ends some time after the tap, so the parameter is checked again.
  if (_data) _data->IncLevel();
  RefreshView();
}

// A failed video costs nothing and gives nothing, but the availability of the next one may have
// changed.
void ParamButton::OnRewardFail() { RefreshView(); }

// Of the player's changes only coins affect what is drawn here; the level reports through the
// parameter's own event.
void ParamButton::OnUpdateUser(const UserData& /*user*/, UpdateUserType type) {
  if (type == UpdateUserType::COIN) RefreshView();
}

// The arguments are not needed, since PickState asks the service whether any reward is available.
void ParamButton::OnRefreshVideoReward(const std::string& /*name*/, bool /*isAvailable*/) { RefreshView(); }

}  // namespace org::vandrel::corvath
