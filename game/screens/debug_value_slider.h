#pragma once
// A value dragged sideways: every pixel of horizontal drag moves it by a thousandth of its range,
// within its limits, so a drag of 1000 pixels sweeps the whole range. Each change is shown with two
// decimals and handed to the callback given to Init.

#include "engine/core/callback.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"
#include "framework/scene/widgets/touch_behaviour.h"

namespace org::vandrel::pellmoor::menus {

class ValueSlider : public framework::scene::TouchBehaviour {
 public:
  struct Def {
    engine::Handle<engine::ui::Text> text;  // shows the value
    float minValue = 0;
    float maxValue = 100;
  };

  ValueSlider() = default;
  explicit ValueSlider(Def def);

  // Shows `value` without its fraction; later drags start from it.
  void Init(float value, engine::Callback<void(float)> callback);
  float Value() const { return _value; }

 protected:
  void OnTouchedMoved(const engine::ui::PointerEventData& data) override;

 private:
  engine::Handle<engine::ui::Text> _text;
  float _minValue = 0;
  float _maxValue = 100;
  engine::Callback<void(float)> _changeCallback;
  float _value = 0;
  float _step = 0;
};

}  // namespace org::vandrel::pellmoor::menus
