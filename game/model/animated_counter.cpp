#include "game/model/animated_counter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/model/string_extensions.h"

void AnimatedCounter::Awake() {
  FindLabel();
  SetValue(0.0f);
}

bool AnimatedCounter::FindLabel() {
  if (!_textValue) _textValue = Owner().GetComponent<engine::ui::Text>();
  return static_cast<bool>(_textValue);
}

void AnimatedCounter::SetValue(float value) {
  _currentValue = value;
  if (!FindLabel()) return;
  std::string number;
  if (_type == AnimatedCounterType::Time) {
    // Whole seconds with the fraction dropped; a value that is no duration shows as 0 or the limit.
    const float whole = std::isnan(value) ? 0.0f : std::clamp(value, -2.0e9f, 2.0e9f);
    const auto seconds = static_cast<long long>(whole);
    number = StringExtensions::FormatInteger(seconds / 60, 2) + ":" + StringExtensions::FormatInteger(seconds % 60, 2);
  } else {
    number = StringExtensions::FormatFixed(value, 0);
  }
  _textValue->SetText(_prefix + number + _postfix);
}

void AnimatedCounter::SetValue(float durationHide, float durationCounter, float value, engine::Action callback,
                               std::string prefix, std::string postfix) {
  _callback = std::move(callback);
  _needValue = value;
  _prefix = std::move(prefix);
  _postfix = std::move(postfix);
  _step = (value - _currentValue) / durationCounter;
  // An earlier call's start stays scheduled: a count asked for while one waits starts no later.
  Invoke(&AnimatedCounter::Go, durationHide);
}

void AnimatedCounter::Go() {
  Owner().SetActive(true);
  _isStart = true;
}

void AnimatedCounter::Update() {
  if (!_isStart) return;
  if (_currentValue != _needValue) {
    float next = _currentValue + _step * GetTime().DeltaTime();
    // A zero duration gives an infinite step: the count jumps to its target.
    if (std::isnan(next)) next = _needValue;
    SetValue(_step > 0 ? std::min(_needValue, next) : std::max(_needValue, next));
    return;
  }
  _isStart = false;
  engine::Action callback = std::move(_callback);
  _callback = nullptr;
  if (callback) callback();
}
