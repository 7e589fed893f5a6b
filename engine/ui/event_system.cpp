/*
 * Turns the frame's queued pointer input into element events, keeping one stored state per pointer
 * that is down. Update copies the queue, lays out the UI trees and hands each input to Route,
 * which works on a copy of the pointer's state: Press, Move or Release call the handlers, then the
 * state is stored or forgotten. Handlers may disable this component midway, so OnDisable raises a
 * generation counter that tells the callers up the stack to stop.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/pointer_dispatch.h"
#include "engine/ui/ui_raycast.h"
#include "engine/ui/ui_root.h"

namespace engine::ui {

GameObject* EventSystem::Raycast(Vector2 pixels) const { return RaycastTopmost(GetEngine(), pixels, _hitRoots); }

const PointerEventData* EventSystem::Pointer(int pointerId) const {
  for (const PointerEventData& data : _pointers)
    if (data.pointerId == pointerId) return &data;
  return nullptr;
}

PointerEventData* EventSystem::Stored(int pointerId) { return const_cast<PointerEventData*>(Pointer(pointerId)); }

void EventSystem::Store(const PointerEventData& data) {
  if (PointerEventData* stored = Stored(data.pointerId)) {
    *stored = data;
    return;
  }
  // In id order, as gestures are dropped in that order.
  const auto place = std::find_if(_pointers.begin(), _pointers.end(),
                                  [&data](const PointerEventData& other) { return other.pointerId > data.pointerId; });
  // With ids 1 and 4 stored, id 2 goes in before 4. Inserting can move the elements, so pointers
  // got earlier from Stored no longer hold.
  _pointers.insert(place, data);
}

void EventSystem::Forget(int pointerId) {
  std::erase_if(_pointers, [pointerId](const PointerEventData& data) { return data.pointerId == pointerId; });
}

bool EventSystem::IsFirstActive() const {
  const EventSystem* first = nullptr;
  GetEngine().ForEachObjectOfType<EventSystem>([&first](const EventSystem& system) {
    // The walk ends at the first active system, so an inactive one listed earlier does not hold
    // back the rest.
    if (system.IsActiveAndEnabled()) first = &system;
    return first == nullptr;
  });
  return first == this;
}

void EventSystem::OnEnable() {
  // Room for a few fingers and roots, made with the system rather than at the first tap.
  _pointers.reserve(SCRATCH_ROOM);
  _events.reserve(SCRATCH_ROOM);
  _layoutRoots.reserve(SCRATCH_ROOM);
  _hitRoots.reserve(SCRATCH_ROOM);
  if (!IsFirstActive())
    GetEngine().Log().Warning("EventSystem: another event system is active; " + Owner().Path() +
                              " stays idle while it is");
}

void EventSystem::Update() {
  if (!IsFirstActive()) return;
  const std::vector<PointerInput>& queued = GetEngine().GetInput().PointerEvents();
  if (queued.empty()) return;
  // A copy: a handler may queue input or end this frame's events.
  _events.assign(queued.begin(), queued.end());
  // Hit tests read the transforms, which must follow this frame's screen and layout changes.
  RootsInDrawOrder(GetEngine(), _layoutRoots);
  for (UiRoot* root : _layoutRoots) root->UpdateLayout();
  const unsigned generation = _generation;
  Handle<Component> alive(this);
  for (const PointerInput& input : _events) {
    // The handle is tested first: a handler may have destroyed this component, and the other
    // checks read its members.
    if (!alive || !IsActiveAndEnabled() || _generation != generation) return;
    Route(input);
  }
}

void EventSystem::Route(const PointerInput& input) {
  const unsigned generation = _generation;
  const PointerEventData* found = Stored(input.pointerId);
  if (input.phase == PointerPhase::DOWN && found) {
    // A second down without an up (input lost on the way): the first gesture is dropped, unclicked.
    PointerEventData previous = *found;
    // The state was copied above because this erases the element `found` points at.
    Forget(input.pointerId);
    Cancel(previous);
    if (_generation != generation) return;
    found = nullptr;
  }
  if (input.phase != PointerPhase::DOWN && !found) return;  // hovering is not tracked

  // Handlers see a copy; the stored state is updated after, unless every gesture was dropped.
  PointerEventData data = found ? *found : PointerEventData{};
  switch (input.phase) {
    case PointerPhase::DOWN:
      data.pointerId = input.pointerId;
      data.position = input.position;
      Press(data);
      break;
    case PointerPhase::MOVE: Move(data, input.position); break;
    case PointerPhase::UP:
      // Moving to the final position first lets an up that jumps past the threshold begin a drag
      // instead of clicking.
      Move(data, input.position);
      if (_generation != generation) return;
      // Forgotten before the up is delivered, so a handler that disables the system does not make
      // Cancel end this gesture a second time.
      Forget(data.pointerId);
      Release(data);
      return;
  }
  if (_generation == generation) Store(data);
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
  // An element with only a click handler still counts as pressed: it hears no down but gets the
  // up.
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
    // Straight-line distance from the press: at a threshold of 10, an offset of (6, 8) is exactly
    // 10 and does not drag, while (6, 9) does. Once dragging, coming back within it changes
    // nothing.
    if ((position - data.pressPosition).Length() <= _dragThreshold) return;
    data.dragging = true;
    data.eligibleForClick = false;
    DeliverPointerEvent(dragTarget, PointerEventType::BEGIN_DRAG, data);
    GameObject* pressed = data.pressed.Get();
    if (pressed && pressed != dragTarget) {
      DeliverPointerEvent(pressed, PointerEventType::UP, data);
      // Cleared so that Release does not send a second up.
      data.pressed = nullptr;
    }
  }
  // Read from the handle again, since the handlers just called may have destroyed the target;
  // delivery to null does nothing.
  DeliverPointerEvent(data.dragTarget.Get(), PointerEventType::DRAG, data);
}

void EventSystem::Release(PointerEventData& data) {
  data.hovered = Raycast(data.position);
  DeliverPointerEvent(data.pressed.Get(), PointerEventType::UP, data);
  GameObject* clickTarget = data.clickTarget.Get();
  // Handlers are compared, not hit elements: pressing one child of a button and releasing over
  // another still clicks the button.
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
  std::vector<PointerEventData> pointers;
  // Swapped out before any handler runs, so handlers find no pointer down and cannot change the
  // list being walked.
  pointers.swap(_pointers);
  for (PointerEventData& data : pointers) Cancel(data);
}

}  // namespace engine::ui
