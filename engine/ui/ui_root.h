#pragma once
// The root of a UI tree drawn over the screen. It turns UI units into pixels by its scale factor,
// covers the whole screen with its rectangle and orders itself against other roots. Its object's
// transform is driven: centred on the screen in pixels and scaled by the scale factor, so world
// positions under a root are screen pixels (lower-left origin).

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::ui {

enum class ScaleMode {
  CONSTANT,           // the scale factor is set by hand
  SCALE_WITH_SCREEN,  // the scale factor follows the screen against the reference resolution
  SHRINK_TO_FIT,      // the whole reference resolution fits the screen, whatever its shape
};

class UiRoot : public Component {
 public:
  static constexpr Vector2 DEFAULT_REFERENCE_RESOLUTION{1080, 1920};

  ScaleMode GetScaleMode() const { return _scaleMode; }
  void SetScaleMode(ScaleMode mode);
  // Pixels per UI unit. Always above zero.
  float ScaleFactor() const;
  // The factor used in CONSTANT mode; refused (logged) unless above zero.
  void SetScaleFactor(float factor);
  // The screen size, in pixels, the layout was authored for; refused (logged) unless both are above zero.
  Vector2 ReferenceResolution() const { return _referenceResolution; }
  void SetReferenceResolution(Vector2 resolution);
  // 0 follows the width, 1 the height; between them the two are blended in log space.
  float Match() const { return _match; }
  void SetMatch(float match);
  // Roots with a higher order are drawn over, and hit before, roots with a lower one.
  int SortOrder() const { return _sortOrder; }
  void SetSortOrder(int order) { _sortOrder = order; }

  // From the engine's application facts, in pixels.
  Vector2 ScreenSize() const;
  // The whole screen in UI units, relative to the root's pivot at the screen's centre.
  Rect RootRect() const;
  Vector2 ScreenToUi(Vector2 pixels) const { return pixels / ScaleFactor(); }
  Vector2 UiToScreen(Vector2 units) const { return units * ScaleFactor(); }

  // Brings the root's transform and every rectangle of its tree in line with the screen and the
  // layout values. Runs late in each frame; the event system runs it before hit tests.
  void ApplyLayout();

  void Awake() override { ApplyLayout(); }
  void LateUpdate() override { ApplyLayout(); }

 private:
  void ApplyTransform();

  ScaleMode _scaleMode = ScaleMode::CONSTANT;
  float _scaleFactor = 1;
  Vector2 _referenceResolution = DEFAULT_REFERENCE_RESOLUTION;
  float _match = 0;
  int _sortOrder = 0;
};

}  // namespace engine::ui
