#pragma once
// Base of everything drawn in a UI tree (images, labels): a colour, a tint that buttons drive,
// and whether pointer hits stop on it.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::ui {

class RectTransform;

class Graphic : public Component {
 public:
  Color GetColor() const { return _color; }
  void SetColor(Color color) { _color = color; }
  // Multiplies the colour when drawn; a button tints its target graphic through it, so the
  // colour others set stays theirs.
  Color Tint() const { return _tint; }
  void SetTint(Color tint) { _tint = tint; }
  // Whether pointer hits stop on this graphic (and reach the handlers above it).
  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool target) { _raycastTarget = target; }

  // Colour × tint, the alpha also × the opacity groups above.
  Color DrawColor() const;
  // The rectangle on the same object; null when it has none (then it is never hit).
  RectTransform* GetRectTransform() const;

 protected:
  Graphic() = default;

 private:
  Color _color = Color::White();
  Color _tint = Color::White();
  bool _raycastTarget = true;
};

}  // namespace engine::ui
