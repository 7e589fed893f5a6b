/*
 * Finds which object should get a pointer event and calls the handlers on it. Both steps use the
 * same test of a handler, Takes, but delivery looks at the given object only and does not climb to
 * its parents.
 */
#include "engine/ui/pointer_dispatch.h"

#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/pointer_handler.h"

namespace engine::ui {

namespace {
constexpr std::size_t INLINE_HANDLERS = 8;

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
    // An object about to be destroyed is passed over, but its parents are still searched.
    if (current->IsDestroyRequested()) continue;
    bool takes = false;
    // Returning false at the first handler that takes the event ends the walk over this object's
    // components.
    current->ForEachComponent<PointerHandler>([&](const PointerHandler& handler) { return !(takes = Takes(handler, type)); });
    if (takes) return current;
  }
  return nullptr;
}

void DeliverPointerEvent(GameObject* object, PointerEventType type, const PointerEventData& data) {
  if (!object) return;
  // Handles, because a handler may switch off or destroy the others on its object. Objects rarely
  // carry more than a few handlers: those fit in place, the rest go to a list.
  std::array<Handle<PointerHandler>, INLINE_HANDLERS> first;
  std::vector<Handle<PointerHandler>> more;
  std::size_t count = 0;
  // Handlers are gathered before any is called, so one added by a hook during this delivery is not
  // called for it.
  object->ForEachComponent<PointerHandler>([&](PointerHandler& handler) {
    if (count < first.size()) first[count] = &handler;
    else more.emplace_back(&handler);
    ++count;
  });
  // Fetched up front, because a hook may destroy the object while the loop still needs the engine.
  Engine& engine = object->GetEngine();
  for (std::size_t i = 0; i < count; ++i) {
    // With 8 places inline, index 9 reads the second entry of the list.
    PointerHandler* handler = (i < first.size() ? first[i] : more[i - first.size()]).Get();
    // Tested at its turn rather than when gathered, as an earlier hook may have destroyed or
    // disabled this handler.
    if (!handler || !Takes(*handler, type)) continue;
    engine.Guarded(handler, HookName(type), [&] { Call(*handler, type, data); });
  }
}

}  // namespace engine::ui
