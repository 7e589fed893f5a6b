#pragma once
// Layout rectangle of a UI element, placed relative to its parent's rectangle by anchors, pivot,
// anchored position and size. UI units; the UI root scales them to pixels.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::ui {

class RectTransform : public Component {
 public:
  Vector2 AnchorMin() const { return _anchorMin; }
  void SetAnchorMin(Vector2 anchor) { _anchorMin = anchor; }
  Vector2 AnchorMax() const { return _anchorMax; }
  void SetAnchorMax(Vector2 anchor) { _anchorMax = anchor; }
  Vector2 Pivot() const { return _pivot; }
  void SetPivot(Vector2 pivot) { _pivot = pivot; }
  // Position of the pivot relative to the anchors' reference point.
  Vector2 AnchoredPosition() const { return _anchoredPosition; }
  void SetAnchoredPosition(Vector2 position) { _anchoredPosition = position; }
  // Size beyond the distance between the anchors (the plain size when the anchors meet).
  Vector2 SizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Vector2 size) { _sizeDelta = size; }

 private:
  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _anchoredPosition;
  Vector2 _sizeDelta{100, 100};
};

}  // namespace engine::ui
