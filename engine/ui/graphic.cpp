/*
 * Works out a graphic's final colour by multiplying channels: an alpha of 0.5 with a white tint,
 * under one group of alpha 0.5, draws at 0.25.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/opacity_group.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

Color Graphic::DrawColor() const {
  Color color{_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a};
  color.a *= OpacityGroup::EffectiveAlpha(Owner());
  return color;
}

RectTransform* Graphic::GetRectTransform() const { return Owner().GetComponent<RectTransform>(); }

}  // namespace engine::ui
