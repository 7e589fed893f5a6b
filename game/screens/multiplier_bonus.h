#pragma once
// One bonus button of the column down the left edge. It slides in as an offer (Show) that leaves by
// itself after 15 s of game time; a tap plays a rewarded video, and a watched video makes it active:
// its multiplier of ValueMultiplierBonuses is set and a 120 s countdown runs on game time, shown as
// "mm:ss" and as a fill bar, the remaining seconds stored under SaveKey() at every step so the bonus
// outlives scene reloads and restarts. The countdown's end slides the button out and sets the
// multiplier back to 1.
//
// Its rectangle, button and animator are found on its own object when it wakes. The animator gets
// the trigger "active" when the bonus starts and "passive" once it has slid out.

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace engine::anim {
class Animator;
}
namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace org::vandrel::corvath {

enum class MultiplierBonusType : int { Damage = 0, Coins = 1, Speed = 2 };

// "Damage", "Coins", "Speed"; "Unknown" for any other value.
const char* ToString(MultiplierBonusType type);

class MultiplierBonus final : public engine::Component {
 public:
  static constexpr float HIDE_X = -300;              // x of the hidden position, UI units
  static constexpr float ANIMATION_DURATION = 0.2f;  // seconds of every slide
  static constexpr int TIME = 120;                   // seconds of a bonus; the full countdown bar
  static constexpr float OFFER_SECONDS = 15;         // how long an untaken offer stays
  // A watched video passes one more than TIME: the first step, at once, shows the full TIME.
  static constexpr int VIDEO_LEFT_TIME = TIME + 1;
  static constexpr const char* ACTIVE_TRIGGER = "active";
  static constexpr const char* PASSIVE_TRIGGER = "passive";

  struct Def {
    MultiplierBonusType type = MultiplierBonusType::Damage;
    int multiplier = 2;  // the factor applied while active
    engine::Handle<engine::ui::Text> timerText;
    engine::Handle<engine::ui::Image> timerImage;  // filled by remaining / TIME
  };

  MultiplierBonus();
  explicit MultiplierBonus(Def def);

  // "MultiplierBonus" and the type's name, e.g. "MultiplierBonusCoins": the key of the stored
  // remaining seconds and the origin reported for the video.
  static std::string SaveKeyOf(MultiplierBonusType type);
  std::string SaveKey() const { return SaveKeyOf(_type); }

  // Offers the bonus: clickable, in from the left at `position`'s height, gone after OFFER_SECONDS.
  void Show(engine::Vector2 position);
  // Slides to `position`. Ignored while sliding out, which keeps its way off screen.
  void SetPosition(engine::Vector2 position);
  // Starts (or resumes) the bonus with `leftTime` seconds, counted down by one at once; values
  // below 1 count as 1. A button on its way out comes back to where it stood.
  void Activate(int leftTime);
  // Freezes the button where it is: slides, the countdown and the offer's end stop, and it no longer
  // takes taps. The multiplier and the stored time stay as they are.
  void Reset();
  // The stored remaining seconds; 0 when none are stored.
  int LoadLeftTime() const;

  // Offered or active, on screen or on its way out.
  bool IsShow() const { return _isShow; }
  bool IsActive() const { return _leftTime > 0; }
  int LeftTime() const { return _leftTime; }
  MultiplierBonusType Type() const { return _type; }
  int Multiplier() const { return _multiplier; }
  // Raised once the button has slid out.
  engine::Sink<MultiplierBonus&> OnHideComplete() { return _onHideComplete.AsSink(); }

  // Bound to the button's click; callable directly, as a tap would.
  void OnClick();

  void Awake() override;

 private:
  void DecreaseTime();
  void Hide();
  void OnHidden();
  void OnVideoComplete();
  void SetMultiplier(float value) const;
  void SetClickable(bool clickable) const;
  void SetTrigger(const char* trigger) const;
  void SlideTo(engine::Vector2 position, engine::Action callbackEnd = {});

  MultiplierBonusType _type;
  int _multiplier;
  engine::Handle<engine::ui::Text> _timerText;
  engine::Handle<engine::ui::Image> _timerImage;
  engine::Handle<engine::ui::RectTransform> _rectTransform;
  engine::Handle<engine::ui::Button> _button;
  engine::Handle<engine::anim::Animator> _animator;
  engine::RoutineId _slide;
  engine::Vector2 _position;  // where it stands while on screen
  int _leftTime = 0;
  bool _isShow = false;
  bool _isHiding = false;
  engine::Event<MultiplierBonus&> _onHideComplete;
};

}  // namespace org::vandrel::corvath
