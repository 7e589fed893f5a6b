#pragma once
// Small tweens: routines that move, scale, fill or count a value from its current (or given) start
// to a target over `duration` seconds of scaled time, one step per frame, after an optional delay.
// Each call only builds the routine; start it on one of your components:
//
//   host.StartRoutine(TweenCoroutine::MoveTo(panel, {0, -200}, 0.3f, [this] { OnShown(); }));
//
// Schedule: with no delay (0, negative or NaN) the first step runs inside StartRoutine, else after
// the delay. The start is read from the target when the delay ends. Each step applies the linear
// value at fraction elapsed / duration and then adds the frame's scaled time; once the elapsed time
// exceeds the duration the exact end is written, the end callback runs, and the routine finishes one
// frame later. A paused game (time scale 0) holds the tween. A non-positive duration goes straight
// to the end. Targets are held weakly: a destroyed target ends the tween quietly, without the end
// callback; so does stopping the component's routines.

#include <memory>

#include "engine/core/callback.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace engine {
class Transform;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

// A ToValue tween its owner keeps and starts again for each new run, so a count restarted many
// times a second makes no new routine: Restart it, then hand it to the owner's
// Component::StartRoutine(Routine&). Restart it only while no step of it runs (not from its own
// callbacks). Until the first Restart a step does nothing and ends.
class ValueTween final : public engine::Routine {
 public:
  ValueTween();
  ~ValueTween() override;
  ValueTween(const ValueTween&) = delete;
  ValueTween& operator=(const ValueTween&) = delete;

  // The schedule and steps of TweenCoroutine::ToValue with these arguments, from the start.
  void Restart(engine::Callback<void(float)> callback, float fromValue, float toValue, float duration, float delay = 0,
               engine::Action callbackEnd = {});
  engine::Wait Step(const engine::Time& time) override;

 private:
  struct State;
  std::unique_ptr<State> _state;
};

class TweenCoroutine {
 public:
  TweenCoroutine() = delete;

  // The anchored position of a UI element; `callbackEnd` runs once it is at `toPos`.
  static std::unique_ptr<engine::Routine> MoveTo(engine::ui::RectTransform& rt, engine::Vector2 toPos, float duration,
                                                 engine::Action callbackEnd = {}, float delay = 0);
  // The world position of a scene node.
  static std::unique_ptr<engine::Routine> MoveTo(engine::Transform& tr, engine::Vector3 toPos, float duration,
                                                 float delay = 0);
  static std::unique_ptr<engine::Routine> LocalScaleTo(engine::Transform& tr, engine::Vector3 toScale, float duration,
                                                       float delay = 0);
  // A hop of the anchored position: up by height × f × sin(πf) at fraction f, ending where it began.
  // A negative height dips.
  static std::unique_ptr<engine::Routine> JumpTo(engine::ui::RectTransform& rt, float height, float duration,
                                                 float delay = 0);
  static std::unique_ptr<engine::Routine> FillAmount(engine::ui::Image& img, float toValue, float duration,
                                                     float delay = 0);
  // Hands each step's value to `callback`: fromValue first, toValue exactly last, then `callbackEnd`.
  static std::unique_ptr<engine::Routine> ToValue(engine::Callback<void(float)> callback, float fromValue, float toValue,
                                                  float duration, float delay = 0, engine::Action callbackEnd = {});
};
