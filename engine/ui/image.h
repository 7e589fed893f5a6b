#pragma once
// A coloured (optionally rounded) rectangle, partly shown by its fill amount.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::ui {

class Image : public Component {
 public:
  Color GetColor() const { return _color; }
  void SetColor(Color color) { _color = color; }
  // Fraction shown, 0..1.
  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount) { _fillAmount = Clamp01(amount); }

 private:
  Color _color = Color::White();
  float _fillAmount = 1;
};

}  // namespace engine::ui
