#pragma once
// A coloured (optionally rounded or textured) rectangle, partly shown by its fill amount.

#include <string>

#include "engine/core/math.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

enum class FillMethod { HORIZONTAL, VERTICAL, RADIAL };
// The edge the fill grows from. Horizontal fills use LEFT / RIGHT (any other is LEFT), vertical
// fills BOTTOM / TOP (any other is BOTTOM); a radial fill starts at the middle of that edge.
enum class FillOrigin { BOTTOM, RIGHT, TOP, LEFT };

class Image : public Graphic {
 public:
  // Fraction shown, 0..1.
  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount) { _fillAmount = Clamp01(amount); }
  FillMethod GetFillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod method) { _fillMethod = method; }
  FillOrigin GetFillOrigin() const { return _fillOrigin; }
  void SetFillOrigin(FillOrigin origin) { _fillOrigin = origin; }
  // Radial fills only.
  bool FillClockwise() const { return _fillClockwise; }
  void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }

  // Radius of the rounded corners in UI units; 0 for square corners.
  float CornerRadius() const { return _cornerRadius; }
  void SetCornerRadius(float radius) { _cornerRadius = radius > 0 ? radius : 0; }
  // The sprite or texture to draw, by asset name; empty draws the plain colour.
  const std::string& SpriteName() const { return _spriteName; }
  void SetSpriteName(std::string name) { _spriteName = std::move(name); }

  // The shown part of a linear fill, in the rectangle's own space; the whole rectangle for a
  // radial fill (its shown part is the arc below).
  Rect FilledRect() const;
  // A radial fill's arc: where it starts, in degrees counter-clockwise from +x, and how far it
  // sweeps (negative clockwise).
  float RadialStartDegrees() const;
  float RadialSweepDegrees() const;

 private:
  float _fillAmount = 1;
  FillMethod _fillMethod = FillMethod::HORIZONTAL;
  FillOrigin _fillOrigin = FillOrigin::LEFT;
  bool _fillClockwise = true;
  float _cornerRadius = 0;
  std::string _spriteName;
};

}  // namespace engine::ui
