#pragma once
// Routines: multi-frame work as small state machines. A routine's Step runs until its next wait and
// returns what to wait for; the engine steps it again once that wait is over, once per frame at most.
// Routines run on a component (Component::StartRoutine) and stop with its object's deactivation or
// destruction.

#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Time;

class Wait {
 public:
  enum class Kind { NEXT_FRAME, SECONDS, UNSCALED_SECONDS, UNTIL, DONE };

  static Wait NextFrame() { return Wait(Kind::NEXT_FRAME); }
  // Scaled seconds: held while the time scale is 0.
  static Wait Seconds(float seconds) { return Wait(Kind::SECONDS, seconds); }
  static Wait UnscaledSeconds(float seconds) { return Wait(Kind::UNSCALED_SECONDS, seconds); }
  // Checked once per frame, from the next frame on.
  static Wait Until(std::function<bool()> condition) {
    Wait wait(Kind::UNTIL);
    wait._condition = std::move(condition);
    return wait;
  }
  static Wait Done() { return Wait(Kind::DONE); }

  Kind GetKind() const { return _kind; }
  float SecondsToWait() const { return _seconds; }
  const std::function<bool()>& Condition() const { return _condition; }

 private:
  explicit Wait(Kind kind, float seconds = 0) : _kind(kind), _seconds(seconds) {}
  Kind _kind;
  float _seconds;
  std::function<bool()> _condition;
};

class Routine {
 public:
  virtual ~Routine() = default;
  // Does the work up to the next wait. The first step runs at once, inside StartRoutine.
  virtual Wait Step(const Time& time) = 0;
};

// A routine from a function object, for small sequences kept in a lambda's captured state.
class FunctionRoutine final : public Routine {
 public:
  explicit FunctionRoutine(std::function<Wait(const Time&)> step) : _step(std::move(step)) {}
  Wait Step(const Time& time) override { return _step(time); }

 private:
  std::function<Wait(const Time&)> _step;
};

inline std::unique_ptr<Routine> MakeRoutine(std::function<Wait(const Time&)> step) {
  return std::make_unique<FunctionRoutine>(std::move(step));
}

// Identifies one started routine on its component; 0 is "none".
struct RoutineId {
  unsigned value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(RoutineId, RoutineId) = default;
};

}  // namespace engine
