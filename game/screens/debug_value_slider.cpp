/*
 * Turns horizontal drag into a clamped value and reports it. Init has to run before the first
 * drag, since it sets the step and the callback; until then the step is 0 and dragging adds
 * nothing.
 */
#include "game/screens/debug_value_slider.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "game/model/string_extensions.h"

namespace org::vandrel::pellmoor::menus {

ValueSlider::ValueSlider(Def def) : _text(std::move(def.text)), _minValue(def.minValue), _maxValue(def.maxValue) {}

void ValueSlider::Init(float value, engine::Callback<void(float)> callback) {
  _value = value;
  _changeCallback = std::move(callback);
  if (_text) _text->SetText(StringExtensions::FormatInteger(static_cast<long long>(std::trunc(value)), 1));
  // Limits 0 and 100 give 0.1 per pixel, so a drag of 25 adds 2.5. Reversed limits make the step
  // negative, and dragging right lowers the value.
  _step = (_maxValue - _minValue) / 1000;
}

void ValueSlider::OnTouchedMoved(const engine::ui::PointerEventData& data) {
  // The limits as authored, even when given the wrong way round.
  const float low = std::min(_minValue, _maxValue), high = std::max(_minValue, _maxValue);
  // Init does not clamp, so a starting value outside the limits jumps to the nearer one on the
  // first drag.
  _value = std::clamp(_value + _step * data.delta.x, low, high);
  if (_text) _text->SetText(StringExtensions::FormatFixed(_value, 2));
  if (_changeCallback) _changeCallback(_value);
}

}  // namespace org::vandrel::pellmoor::menus
