/*
 * Turns pointer events into three touch hooks for subclasses: a press begins a touch, a drag moves
 * it, and the lift or the drag's end finishes it. The touch type lets just one of those two
 * through, so a dragged touch does not end twice.
 */
#include "framework/scene/widgets/touch_behaviour.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace org::vandrel::framework::scene {

using engine::ui::PointerEventData;
using engine::ui::PointerEventMask;
using engine::ui::PointerEventType;

PointerEventMask TouchBehaviour::HandledEvents() const {
  return PointerEventMask(PointerEventType::DOWN, PointerEventType::UP, PointerEventType::BEGIN_DRAG,
                          PointerEventType::DRAG, PointerEventType::END_DRAG);
}

void TouchBehaviour::OnPointerDown(const PointerEventData& data) { OnTouchedBegan(data); }

void TouchBehaviour::OnDrag(const PointerEventData& data) { OnTouchedMoved(data); }

void TouchBehaviour::OnPointerUp(const PointerEventData& data) {
  if (_touchType == TouchType::POINTER_UP) OnTouchedEnded(data);
}

// A touch has already begun at the press, so the start of a drag adds nothing.
void TouchBehaviour::OnBeginDrag(const PointerEventData& /*data*/) {}

void TouchBehaviour::OnEndDrag(const PointerEventData& data) {
  if (_touchType == TouchType::END_DRAG) OnTouchedEnded(data);
}

engine::Vector2 TouchBehaviour::ConvertPosToTransform(engine::Vector2 screenPoint) const {
  const auto* rect = Owner().GetComponent<engine::ui::RectTransform>();
  // Without a rectangle the result is zero, the same as for a point on the pivot.
  return rect ? rect->ScreenPointToLocalPoint(screenPoint) : engine::Vector2{};
}

}  // namespace org::vandrel::framework::scene
