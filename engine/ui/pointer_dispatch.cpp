#include "engine/ui/pointer_dispatch.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/pointer_handler.h"

namespace engine::ui {

namespace {
bool Takes(const PointerHandler& handler, PointerEventType type) {
  return handler.IsActiveAndEnabled() && handler.HandledEvents().Has(type);
}

const char* HookName(PointerEventType type) {
  switch (type) {
    case PointerEventType::DOWN: return "OnPointerDown";
    case PointerEventType::UP: return "OnPointerUp";
    case PointerEventType::CLICK: return "OnPointerClick";
    case PointerEventType::BEGIN_DRAG: return "OnBeginDrag";
    case PointerEventType::DRAG: return "OnDrag";
    case PointerEventType::END_DRAG: return "OnEndDrag";
  }
  return "OnPointer";
}

void Call(PointerHandler& handler, PointerEventType type, const PointerEventData& data) {
  switch (type) {
    case PointerEventType::DOWN: handler.OnPointerDown(data); break;
    case PointerEventType::UP: handler.OnPointerUp(data); break;
    case PointerEventType::CLICK: handler.OnPointerClick(data); break;
    case PointerEventType::BEGIN_DRAG: handler.OnBeginDrag(data); break;
    case PointerEventType::DRAG: handler.OnDrag(data); break;
    case PointerEventType::END_DRAG: handler.OnEndDrag(data); break;
  }
}
}  // namespace

GameObject* FindPointerHandler(GameObject* object, PointerEventType type) {
  for (GameObject* current = object; current; current = current->Parent()) {
    if (current->IsDestroyRequested()) continue;
    for (PointerHandler* handler : current->GetComponents<PointerHandler>())
      if (Takes(*handler, type)) return current;
  }
  return nullptr;
}

void DeliverPointerEvent(GameObject* object, PointerEventType type, const PointerEventData& data) {
  if (!object) return;
  // Handles, because a handler may switch off or destroy the others on its object.
  std::vector<Handle<PointerHandler>> handlers;
  for (PointerHandler* handler : object->GetComponents<PointerHandler>()) handlers.emplace_back(handler);
  Engine& engine = object->GetEngine();
  for (const Handle<PointerHandler>& handle : handlers) {
    PointerHandler* handler = handle.Get();
    if (!handler || !Takes(*handler, type)) continue;
    engine.Guarded(handler, HookName(type), [&] { Call(*handler, type, data); });
  }
}

}  // namespace engine::ui
