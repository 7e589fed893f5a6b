/*
 * Runs each tween as a small state machine: an optional wait, then one interpolated value per
 * step, then the exact end value and the end callback. Tween owns the phases and the elapsed time
 * and calls Capture, Apply and Finish in that order, while the derived classes only read and write
 * their own target. The factory functions return one of these classes as a new routine; ValueTween
 * instead keeps a Count in place and forwards its steps to it.
 */
#include "framework/core/tween_coroutine.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using engine::Wait;

// The schedule every tween shares. The parts that touch the target report false when it is gone,
// which ends the tween without its final step.
class Tween : public engine::Routine {
 public:
  Tween(float duration, float delay, engine::Action callbackEnd)
      : _duration(duration), _delay(delay), _callbackEnd(std::move(callbackEnd)) {}

  // Final, so derived classes take part only through Capture, Apply and Finish. A step after the
  // end answers Done and runs nothing.
  Wait Step(const engine::Time& time) final {
    switch (_phase) {
      case Phase::NOT_STARTED:
        if (_delay > 0) {
          _phase = Phase::DELAYED;
          return Wait::Seconds(_delay);
        }
        return Begin(time);
      case Phase::DELAYED: return Begin(time);
      case Phase::INTERPOLATING: return Interpolate(time);
      case Phase::ENDED: break;
    }
    return Wait::Done();
  }

 protected:
  // Reads the start value from the target.
  virtual bool Capture() = 0;
  // Writes the value at `fraction` (0..1).
  virtual bool Apply(float fraction) = 0;
  // Writes the exact end value.
  virtual bool Finish() = 0;

 private:
  enum class Phase { NOT_STARTED, DELAYED, INTERPOLATING, ENDED };

  // Goes on to Interpolate in the same step, so the start value is written at once rather than a
  // frame later. A non-positive duration thus captures, finishes and runs the end callback within
  // this single step.
  Wait Begin(const engine::Time& time) {
    _currentTime = 0;
    if (!Capture()) return Wait::Done();
    _phase = Phase::INTERPOLATING;
    return Interpolate(time);
  }

  // The test is a strict >, so an elapsed time equal to the duration still goes through Apply.
  // With a duration of 1 and frames of 0.25, the steps apply 0, 0.25, 0.5, 0.75 and 1, the sixth
  // finds 1.25 and calls End, and the seventh returns Done.
  Wait Interpolate(const engine::Time& time) {
    // `!(duration > 0)` also sends a NaN duration straight to the end.
    if (!(_duration > 0) || _currentTime > _duration) return End();
    if (!Apply(std::clamp(_currentTime / _duration, 0.0f, 1.0f))) return Wait::Done();
    _currentTime += time.DeltaTime();
    return Wait::NextFrame();
  }

  // Finish comes first so that the callback finds the end value already written. ENDED is set
  // before the callback, so an exception thrown from it cannot make a later step finish the tween
  // twice.
  Wait End() {
    if (!Finish()) return Wait::Done();
    _phase = Phase::ENDED;
    _callbackEnd();
    return Wait::NextFrame();
  }

  float _duration;
  float _delay;
  engine::Action _callbackEnd;
  Phase _phase = Phase::NOT_STARTED;
  float _currentTime = 0;
};

// At fraction 1 rounding can miss `to`: from 100000000 to 1, the float difference rounds to
// -100000000 and the result is 0. Finish therefore writes the end value itself.
float Lerp(float from, float to, float fraction) { return from + (to - from) * fraction; }

class RectMove final : public Tween {
 public:
  RectMove(engine::ui::RectTransform& rt, Vector2 toPos, float duration, engine::Action callbackEnd, float delay)
      : Tween(duration, delay, std::move(callbackEnd)), _rt(&rt), _toPos(toPos) {}

 private:
  bool Capture() override {
    if (!_rt) return false;
    _start = _rt->AnchoredPosition();
    return true;
  }
  bool Apply(float fraction) override { return Write(Vector2::Lerp(_start, _toPos, fraction)); }
  bool Finish() override { return Write(_toPos); }
  bool Write(Vector2 position) {
    if (!_rt) return false;
    _rt->SetAnchoredPosition(position);
    return true;
  }

  engine::Handle<engine::ui::RectTransform> _rt;
  Vector2 _toPos;
  Vector2 _start;
};

class RectJump final : public Tween {
 public:
  RectJump(engine::ui::RectTransform& rt, float height, float duration, float delay)
      : Tween(duration, delay, {}), _rt(&rt), _toPos{0, height} {}

 private:
  bool Capture() override {
    if (!_rt) return false;
    _startPos = _rt->AnchoredPosition();
    return true;
  }
  // The growing offset is multiplied by half a sine wave, so the top lies past the middle of the
  // run. With height 100, fraction 0.5 lifts by 50 × 1 = 50, the peak of about 58 comes near
  // fraction 0.65, and 0.75 gives 75 × 0.71, about 53.
  bool Apply(float fraction) override {
    return Write(_startPos + Vector2::Lerp(_fromPos, _toPos, fraction) * std::sin(fraction * engine::PI));
  }
  // Writes the captured position because the sine of a rounded pi is not exactly 0 and would leave
  // a tiny offset.
  bool Finish() override { return Write(_startPos); }
  bool Write(Vector2 position) {
    if (!_rt) return false;
    _rt->SetAnchoredPosition(position);
    return true;
  }

  engine::Handle<engine::ui::RectTransform> _rt;
  Vector2 _startPos;
  Vector2 _fromPos;
  Vector2 _toPos;
};

// World position or local scale of a scene node, chosen by the two member functions.
class NodeTween final : public Tween {
 public:
  using Getter = Vector3 (engine::Transform::*)() const;
  using Setter = void (engine::Transform::*)(Vector3);

  NodeTween(engine::Transform& tr, Vector3 to, float duration, float delay, Getter get, Setter set)
      : Tween(duration, delay, {}), _node(&tr.Owner()), _to(to), _get(get), _set(set) {}

 private:
  bool Capture() override {
    if (!_node) return false;
    _start = (_node->GetTransform().*_get)();
    return true;
  }
  bool Apply(float fraction) override { return Write(Vector3::Lerp(_start, _to, fraction)); }
  bool Finish() override { return Write(_to); }
  bool Write(Vector3 value) {
    if (!_node) return false;
    (_node->GetTransform().*_set)(value);
    return true;
  }

  // Holds the node, not its Transform, which is fetched through it again at each read and write.
  engine::Handle<engine::GameObject> _node;
  Vector3 _to;
  Getter _get;
  Setter _set;
  Vector3 _start;
};

class Fill final : public Tween {
 public:
  Fill(engine::ui::Image& img, float toValue, float duration, float delay)
      : Tween(duration, delay, {}), _img(&img), _toValue(toValue) {}

 private:
  bool Capture() override {
    if (!_img) return false;
    _start = _img->FillAmount();
    return true;
  }
  bool Apply(float fraction) override { return Write(Lerp(_start, _toValue, fraction)); }
  bool Finish() override { return Write(_toValue); }
  bool Write(float amount) {
    if (!_img) return false;
    _img->SetFillAmount(amount);
    return true;
  }

  engine::Handle<engine::ui::Image> _img;
  float _toValue;
  float _start = 0;
};

class Count final : public Tween {
 public:
  Count(engine::Callback<void(float)> callback, float fromValue, float toValue, float duration, float delay,
        engine::Action callbackEnd)
      : Tween(duration, delay, std::move(callbackEnd)), _callback(std::move(callback)), _from(fromValue), _to(toValue) {}

 private:
  bool Capture() override { return true; }
  bool Apply(float fraction) override {
    _callback(Lerp(_from, _to, fraction));
    return true;
  }
  // When the elapsed time lands exactly on the duration, Apply has already passed fraction 1, so
  // the callback can get the end value in two steps running.
  bool Finish() override {
    _callback(_to);
    return true;
  }

  engine::Callback<void(float)> _callback;
  float _from;
  float _to;
};

}  // namespace

std::unique_ptr<engine::Routine> TweenCoroutine::MoveTo(engine::ui::RectTransform& rt, Vector2 toPos, float duration,
                                                        engine::Action callbackEnd, float delay) {
  return std::make_unique<RectMove>(rt, toPos, duration, std::move(callbackEnd), delay);
}

std::unique_ptr<engine::Routine> TweenCoroutine::MoveTo(engine::Transform& tr, Vector3 toPos, float duration, float delay) {
  return std::make_unique<NodeTween>(tr, toPos, duration, delay, &engine::Transform::Position, &engine::Transform::SetPosition);
}

std::unique_ptr<engine::Routine> TweenCoroutine::LocalScaleTo(engine::Transform& tr, Vector3 toScale, float duration,
                                                              float delay) {
  // SetLocalScale is overloaded (vector or uniform); the cast picks the vector one.
  return std::make_unique<NodeTween>(tr, toScale, duration, delay, &engine::Transform::LocalScale,
                                     static_cast<NodeTween::Setter>(&engine::Transform::SetLocalScale));
}

std::unique_ptr<engine::Routine> TweenCoroutine::JumpTo(engine::ui::RectTransform& rt, float height, float duration,
                                                        float delay) {
  return std::make_unique<RectJump>(rt, height, duration, delay);
}

std::unique_ptr<engine::Routine> TweenCoroutine::FillAmount(engine::ui::Image& img, float toValue, float duration,
                                                            float delay) {
  return std::make_unique<Fill>(img, toValue, duration, delay);
}

std::unique_ptr<engine::Routine> TweenCoroutine::ToValue(engine::Callback<void(float)> callback, float fromValue,
                                                         float toValue, float duration, float delay,
                                                         engine::Action callbackEnd) {
  return std::make_unique<Count>(std::move(callback), fromValue, toValue, duration, delay, std::move(callbackEnd));
}

// Defined here because Count is local to this file. The optional stays empty until the first
// Restart.
struct ValueTween::State {
  std::optional<Count> count;
};

ValueTween::ValueTween() : _state(std::make_unique<State>()) {}

// Defaulted here, where State is complete, as unique_ptr needs the full type to delete it.
ValueTween::~ValueTween() = default;

// emplace destroys the previous Count, with its callbacks, and builds a new one in the same
// storage, so phase and elapsed time start afresh even if the last run was cut short.
void ValueTween::Restart(engine::Callback<void(float)> callback, float fromValue, float toValue, float duration,
                         float delay, engine::Action callbackEnd) {
  _state->count.emplace(std::move(callback), fromValue, toValue, duration, delay, std::move(callbackEnd));
}

engine::Wait ValueTween::Step(const engine::Time& time) {
  return _state->count ? _state->count->Step(time) : engine::Wait::Done();
}
