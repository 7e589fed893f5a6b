#pragma once
// Finding the handlers of a pointer event and calling them.

#include "engine/ui/pointer_event_data.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// The first object from `object` up its parents with an active, enabled handler that takes
// `type`; null when there is none (or `object` is null).
GameObject* FindPointerHandler(GameObject* object, PointerEventType type);
// Calls every active, enabled handler on `object` that takes `type`, in component order. An
// exception that escapes a handler is reported on the engine's log stream.
void DeliverPointerEvent(GameObject* object, PointerEventType type, const PointerEventData& data);

}  // namespace engine::ui
