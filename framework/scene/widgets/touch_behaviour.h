#pragma once
// Base of the components that follow one touch on an interface element: the element's pointer
// down, drag and up (or end of drag) become three hooks, began, moved and ended, which derived
// classes override. Which event ends a touch is chosen per component: with END_DRAG a tap that
// never drags begins a touch that does not end.

#include <cstdint>

#include "engine/core/math.h"
#include "engine/ui/pointer_handler.h"

namespace org::vandrel::framework::scene {

enum class TouchType : std::int32_t {
  POINTER_UP = 0,  // a touch ends when the pointer is lifted
  END_DRAG = 1,    // a touch ends when a drag ends
};

class TouchBehaviour : public engine::ui::PointerHandler {
 public:
  TouchType GetTouchType() const { return _touchType; }
  // For the template that builds the element.
  void SetTouchType(TouchType type) { _touchType = type; }

  // The begin and end of a drag are taken too, so that a drag stays here rather than going up.
  engine::ui::PointerEventMask HandledEvents() const override;
  void OnPointerDown(const engine::ui::PointerEventData& data) override;
  void OnDrag(const engine::ui::PointerEventData& data) override;
  void OnPointerUp(const engine::ui::PointerEventData& data) override;
  void OnBeginDrag(const engine::ui::PointerEventData& data) override;
  void OnEndDrag(const engine::ui::PointerEventData& data) override;

  // A screen point (pixels) in the local space of this object's layout rectangle, for a UI root
  // drawn over the screen; zero without a rectangle.
  engine::Vector2 ConvertPosToTransform(engine::Vector2 screenPoint) const;

 protected:
  TouchBehaviour() = default;
  explicit TouchBehaviour(TouchType touchType) : _touchType(touchType) {}

  virtual void OnTouchedBegan(const engine::ui::PointerEventData& /*data*/) {}
  virtual void OnTouchedMoved(const engine::ui::PointerEventData& /*data*/) {}
  virtual void OnTouchedEnded(const engine::ui::PointerEventData& /*data*/) {}

 private:
  TouchType _touchType = TouchType::POINTER_UP;
};

}  // namespace org::vandrel::framework::scene
