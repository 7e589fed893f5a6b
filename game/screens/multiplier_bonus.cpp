#include "game/screens/multiplier_bonus.h"

#include <algorithm>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/key_value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/core/tween_coroutine.h"
#include "framework/services/ads/service_ads.h"
#include "game/model/string_extensions.h"
#include "game/model/value_multiplier_bonuses.h"

namespace org::vandrel::corvath {

using framework::services::ads::ServiceAds;

const char* ToString(MultiplierBonusType type) {
  switch (type) {
    case MultiplierBonusType::Damage: return "Damage";
    case MultiplierBonusType::Coins: return "Coins";
    case MultiplierBonusType::Speed: return "Speed";
  }
  return "Unknown";
}

MultiplierBonus::MultiplierBonus() : MultiplierBonus(Def{}) {}

MultiplierBonus::MultiplierBonus(Def def)
    : _type(def.type),
      _multiplier(def.multiplier),
      _timerText(std::move(def.timerText)),
      _timerImage(std::move(def.timerImage)) {}

std::string MultiplierBonus::SaveKeyOf(MultiplierBonusType type) { return std::string("MultiplierBonus") + ToString(type); }

void MultiplierBonus::Awake() {
  _animator = Owner().GetComponent<engine::anim::Animator>();
  _button = Owner().GetComponent<engine::ui::Button>();
  _rectTransform = Owner().GetComponent<engine::ui::RectTransform>();
  if (engine::ui::Button* button = _button.Get()) button->OnClick().Subscribe(engine::Action::Bind(this, &MultiplierBonus::OnClick));
  if (engine::ui::RectTransform* rect = _rectTransform.Get()) rect->SetAnchoredPosition({HIDE_X, 0});
  // Off screen nothing should be pressable, not even by a click sent in code.
  SetClickable(false);
  _isShow = false;
}

void MultiplierBonus::Show(engine::Vector2 position) {
  SetClickable(true);
  _isHiding = false;
  if (engine::ui::RectTransform* rect = _rectTransform.Get()) rect->SetAnchoredPosition({HIDE_X, position.y});
  _isShow = true;
  _position = position;
  // A pending end of an earlier offer must not cut this one short.
  CancelInvoke(&MultiplierBonus::Hide);
  Invoke(&MultiplierBonus::Hide, OFFER_SECONDS);
  SlideTo(position);
}

void MultiplierBonus::SetPosition(engine::Vector2 position) {
  if (_isHiding) return;
  _position = position;
  SlideTo(position);
}

void MultiplierBonus::OnClick() {
  // A second tap must not start a second video. The offer's end stays due: a video that never
  // reports back (it failed to play) still lets the offer go.
  SetClickable(false);
  ServiceAds::Instance().ShowAnyVideoRewarded(SaveKey(), engine::Action::Bind(this, &MultiplierBonus::OnVideoComplete),
                                              engine::Action::Bind(this, &MultiplierBonus::Hide));
}

void MultiplierBonus::OnVideoComplete() { Activate(VIDEO_LEFT_TIME); }

void MultiplierBonus::Activate(int leftTime) {
  _leftTime = std::max(leftTime, 1);
  CancelInvoke(&MultiplierBonus::Hide);
  if (_isHiding) {
    // The offer ran out between the tap and the video: come back instead of leaving.
    _isHiding = false;
    SlideTo(_position);
  }
  _isShow = true;
  SetTrigger(ACTIVE_TRIGGER);
  SetClickable(false);
  SetMultiplier(static_cast<float>(_multiplier));
  DecreaseTime();
}

void MultiplierBonus::DecreaseTime() {
  _leftTime -= 1;
  if (engine::ui::Text* text = _timerText.Get()) text->SetText(StringExtensions::SecondsToText(_leftTime));
  if (engine::ui::Image* image = _timerImage.Get()) image->SetFillAmount(static_cast<float>(_leftTime) / TIME);
  GetEngine().Store().SetInt(SaveKey(), _leftTime);
  if (_leftTime > 0) {
    Invoke(&MultiplierBonus::DecreaseTime, 1);
    return;
  }
  Hide();
  SetMultiplier(1);
}

void MultiplierBonus::Hide() {
  // The offer's end and a failed video may both ask; one slide out is enough.
  if (_isHiding) return;
  CancelInvoke(&MultiplierBonus::Hide);
  SetClickable(false);
  _isHiding = true;
  const engine::ui::RectTransform* rect = _rectTransform.Get();
  const float y = rect ? rect->AnchoredPosition().y : 0;
  SlideTo({HIDE_X, y}, engine::Action::Bind(this, &MultiplierBonus::OnHidden));
}

void MultiplierBonus::OnHidden() {
  _isHiding = false;
  _isShow = false;
  _onHideComplete.Raise(*this);
  SetTrigger(PASSIVE_TRIGGER);
}

void MultiplierBonus::Reset() {
  StopAllRoutines();
  _slide = {};
  CancelInvoke(&MultiplierBonus::DecreaseTime);
  CancelInvoke(&MultiplierBonus::Hide);
  SetClickable(false);
}

int MultiplierBonus::LoadLeftTime() const { return std::max(GetEngine().Store().GetInt(SaveKey(), 0), 0); }

void MultiplierBonus::SetMultiplier(float value) const {
  switch (_type) {
    case MultiplierBonusType::Damage: ValueMultiplierBonuses::SetDamage(value); break;
    case MultiplierBonusType::Coins: ValueMultiplierBonuses::SetCoins(value); break;
    case MultiplierBonusType::Speed: ValueMultiplierBonuses::SetSpeed(value); break;
  }
}

void MultiplierBonus::SetClickable(bool clickable) const {
  if (engine::ui::Button* button = _button.Get()) button->SetInteractable(clickable);
}

void MultiplierBonus::SetTrigger(const char* trigger) const {
  if (engine::anim::Animator* animator = _animator.Get()) animator->SetTrigger(trigger);
}

void MultiplierBonus::SlideTo(engine::Vector2 position, engine::Action callbackEnd) {
  engine::ui::RectTransform* rect = _rectTransform.Get();
  if (!rect) return;
  // One slide at a time: two tweens on one rectangle would fight over it.
  StopRoutine(_slide);
  _slide = StartRoutine(TweenCoroutine::MoveTo(*rect, position, ANIMATION_DURATION, std::move(callbackEnd)));
}

}  // namespace org::vandrel::corvath
