#pragma once
// A label that counts its number towards a target over a given time, as a whole number or as
// "mm:ss". Idle until a count starts; stops itself on reaching the target.

#include <cstdint>
#include <string>

#include "engine/core/callback.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

enum class AnimatedCounterType : std::int32_t { Int = 0, Time = 1 };

class AnimatedCounter : public engine::Component {
 public:
  struct Settings {
    AnimatedCounterType type = AnimatedCounterType::Int;
    engine::Handle<engine::ui::Text> textValue;  // null: the label on the same object
  };

  AnimatedCounter() = default;
  explicit AnimatedCounter(Settings settings) : _type(settings.type), _textValue(settings.textValue) {}

  // Shows `value` at once with the current prefix and postfix; both forms show the same.
  void SetValue(float value);
  void SetValue(int value) { SetValue(static_cast<float>(value)); }
  // After `durationHide` seconds of game time activates the counter's object and counts from the
  // shown value to `value` in `durationCounter` seconds (0 or less: in the first frame), then runs
  // `callback` once. Replaces the target of a count in progress; a start already scheduled stays.
  void SetValue(float durationHide, float durationCounter, float value, engine::Action callback, std::string prefix,
                std::string postfix);
  // The target of the last count, not the value on screen.
  float GetValue() const { return _needValue; }

  float CurrentValue() const { return _currentValue; }
  bool IsStart() const { return _isStart; }

  void Awake() override;
  void Update() override;

 private:
  void Go();
  bool FindLabel();

  AnimatedCounterType _type = AnimatedCounterType::Int;
  engine::Handle<engine::ui::Text> _textValue;
  float _currentValue = 0;
  float _needValue = 0;
  float _step = 0;  // per second, negative when counting down
  std::string _prefix;
  std::string _postfix;
  bool _isStart = false;
  engine::Action _callback;
};
