#pragma once
// Base of the components that receive pointer events. The event system finds, from the element
// under the pointer upwards, the first object with a handler that takes the event's type, and
// calls every such handler on it. Override the hooks you need and say which events you take:
// an event a handler does not take goes on to the handlers above it.

#include "engine/core/component.h"
#include "engine/ui/pointer_event_data.h"

namespace engine::ui {

class PointerHandler : public Component {
 public:
  // The events this handler takes; all of them unless a derived class narrows the set.
  virtual PointerEventMask HandledEvents() const { return PointerEventMask::All(); }

  virtual void OnPointerDown(const PointerEventData& /*data*/) {}
  virtual void OnPointerUp(const PointerEventData& /*data*/) {}
  virtual void OnPointerClick(const PointerEventData& /*data*/) {}
  virtual void OnBeginDrag(const PointerEventData& /*data*/) {}
  virtual void OnDrag(const PointerEventData& /*data*/) {}
  virtual void OnEndDrag(const PointerEventData& /*data*/) {}

 protected:
  PointerHandler() = default;
};

}  // namespace engine::ui
