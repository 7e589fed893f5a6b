#include "engine/ui/event_system.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/pointer_dispatch.h"
#include "engine/ui/ui_raycast.h"
#include "engine/ui/ui_root.h"

namespace engine::ui {

GameObject* EventSystem::Raycast(Vector2 pixels) const { return RaycastTopmost(GetEngine(), pixels); }

const PointerEventData* EventSystem::Pointer(int pointerId) const {
  auto found = _pointers.find(pointerId);
  return found == _pointers.end() ? nullptr : &found->second;
}

bool EventSystem::IsFirstActive() const {
  const EventSystem* first = nullptr;
  GetEngine().ForEachObjectOfType<EventSystem>([&first](const EventSystem& system) {
    if (system.IsActiveAndEnabled()) first = &system;
    return first == nullptr;
  });
  return first == this;
}

void EventSystem::OnEnable() {
  if (!IsFirstActive())
    GetEngine().Log().Warning("EventSystem: another event system is active; " + Owner().Path() +
                              " stays idle while it is");
}

void EventSystem::Update() {
  if (!IsFirstActive()) return;
  // A copy: a handler may queue input or end this frame's events.
  const std::vector<PointerInput> events = GetEngine().GetInput().PointerEvents();
  if (events.empty()) return;
  // Hit tests read the transforms, which must follow this frame's screen and layout changes.
  for (UiRoot* root : RootsInDrawOrder(GetEngine())) root->UpdateLayout();
  const unsigned generation = _generation;
  Handle<Component> alive(this);
  for (const PointerInput& input : events) {
    if (!alive || !IsActiveAndEnabled() || _generation != generation) return;
    Route(input);
  }
}

void EventSystem::Route(const PointerInput& input) {
  const unsigned generation = _generation;
  auto found = _pointers.find(input.pointerId);
  if (input.phase == PointerPhase::DOWN && found != _pointers.end()) {
    // A second down without an up (input lost on the way): the first gesture is dropped, unclicked.
    PointerEventData previous = found->second;
    _pointers.erase(found);
    Cancel(previous);
    if (_generation != generation) return;
    found = _pointers.end();
  }
  if (input.phase != PointerPhase::DOWN && found == _pointers.end()) return;  // hovering is not tracked

  // Handlers see a copy; the stored state is updated after, unless every gesture was dropped.
  PointerEventData data = found == _pointers.end() ? PointerEventData{} : found->second;
  switch (input.phase) {
    case PointerPhase::DOWN:
      data.pointerId = input.pointerId;
      data.position = input.position;
      Press(data);
      break;
    case PointerPhase::MOVE: Move(data, input.position); break;
    case PointerPhase::UP:
      Move(data, input.position);
      if (_generation != generation) return;
      _pointers.erase(data.pointerId);
      Release(data);
      return;
  }
  if (_generation == generation) _pointers[data.pointerId] = data;
}

void EventSystem::Press(PointerEventData& data) {
  data.pressPosition = data.position;
  data.delta = {};
  data.dragging = false;
  data.eligibleForClick = true;
  GameObject* hit = Raycast(data.position);
  data.hovered = hit;
  data.dragTarget = FindPointerHandler(hit, PointerEventType::DRAG);
  data.clickTarget = FindPointerHandler(hit, PointerEventType::CLICK);
  GameObject* downHandler = FindPointerHandler(hit, PointerEventType::DOWN);
  data.pressed = downHandler ? downHandler : data.clickTarget;
  if (downHandler) DeliverPointerEvent(downHandler, PointerEventType::DOWN, data);
}

void EventSystem::Move(PointerEventData& data, Vector2 position) {
  data.delta = position - data.position;
  data.position = position;
  if (data.delta == Vector2{}) return;
  data.hovered = Raycast(position);
  GameObject* dragTarget = data.dragTarget.Get();
  if (!dragTarget) return;
  if (!data.dragging) {
    if ((position - data.pressPosition).Length() <= _dragThreshold) return;
    data.dragging = true;
    data.eligibleForClick = false;
    DeliverPointerEvent(dragTarget, PointerEventType::BEGIN_DRAG, data);
    GameObject* pressed = data.pressed.Get();
    if (pressed && pressed != dragTarget) {
      DeliverPointerEvent(pressed, PointerEventType::UP, data);
      data.pressed = nullptr;
    }
  }
  DeliverPointerEvent(data.dragTarget.Get(), PointerEventType::DRAG, data);
}

void EventSystem::Release(PointerEventData& data) {
  data.hovered = Raycast(data.position);
  DeliverPointerEvent(data.pressed.Get(), PointerEventType::UP, data);
  GameObject* clickTarget = data.clickTarget.Get();
  if (clickTarget && data.eligibleForClick &&
      FindPointerHandler(data.hovered.Get(), PointerEventType::CLICK) == clickTarget)
    DeliverPointerEvent(clickTarget, PointerEventType::CLICK, data);
  if (data.dragging) DeliverPointerEvent(data.dragTarget.Get(), PointerEventType::END_DRAG, data);
  data.dragging = false;
}

void EventSystem::Cancel(PointerEventData& data) {
  data.eligibleForClick = false;
  DeliverPointerEvent(data.pressed.Get(), PointerEventType::UP, data);
  if (data.dragging) DeliverPointerEvent(data.dragTarget.Get(), PointerEventType::END_DRAG, data);
  data.dragging = false;
}

void EventSystem::OnDisable() {
  ++_generation;
  std::map<int, PointerEventData> pointers;
  pointers.swap(_pointers);
  for (auto& [id, data] : pointers) Cancel(data);
}

}  // namespace engine::ui
