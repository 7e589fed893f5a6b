/*
 * Turns an image's fill settings into the rectangle or arc to show.
 */
#include "engine/ui/image.h"

#include "engine/ui/rect_transform.h"

namespace engine::ui {

Rect Image::FilledRect() const {
  const RectTransform* rectTransform = GetRectTransform();
  if (!rectTransform) return {};
  Rect rect = rectTransform->GetRect();
  if (_fillMethod == FillMethod::HORIZONTAL) {
    const float shown = rect.width * _fillAmount;
    // The far edge stays put: at width 200 and amount 0.25, 50 is shown and x moves right by 150.
    if (_fillOrigin == FillOrigin::RIGHT) rect.x += rect.width - shown;
    rect.width = shown;
  } else if (_fillMethod == FillMethod::VERTICAL) {
    const float shown = rect.height * _fillAmount;
    if (_fillOrigin == FillOrigin::TOP) rect.y += rect.height - shown;
    rect.height = shown;
  }
  return rect;
}

float Image::RadialStartDegrees() const {
  switch (_fillOrigin) {
    case FillOrigin::RIGHT: return 0;
    case FillOrigin::TOP: return 90;
    case FillOrigin::LEFT: return 180;
    case FillOrigin::BOTTOM: return 270;
  }
  return 0;
}

// A quarter fill sweeps -90 degrees clockwise or 90 counter-clockwise; zero gives an empty arc.
float Image::RadialSweepDegrees() const { return (_fillClockwise ? -360.0f : 360.0f) * _fillAmount; }

}  // namespace engine::ui
