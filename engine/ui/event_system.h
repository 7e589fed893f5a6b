#pragma once
// Turns the engine's raw pointer input into element events, each frame, for every pointer id:
//   down  -> the first down handler from the element under the pointer upwards (or, without one,
//            the first click handler becomes the pressed element);
//   move  -> once the pointer is more than the drag threshold from where it went down, begin
//            drag then drag go to the drag handler found from the element under the down; if
//            that is not the pressed element, the pressed element gets its up at once;
//   up    -> up to the pressed element; a click when no drag began and the first click handler
//            under the pointer now is the one that was under the down; then end drag if dragging.
// Keep one per run (in the scene, or moved to the persistent scene): when several are active
// only the first made routes, and the others log a warning.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/input.h"
#include "engine/core/math.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class UiRoot;

class EventSystem : public Component {
 public:
  static constexpr float DEFAULT_DRAG_THRESHOLD = 10;

  // Pixels the pointer must travel from its press before a drag begins.
  float DragThreshold() const { return _dragThreshold; }
  void SetDragThreshold(float pixels) { _dragThreshold = pixels > 0 ? pixels : 0; }

  // The topmost element that pointer hits stop on at `pixels`; null over none.
  GameObject* Raycast(Vector2 pixels) const;
  // The state of a pointer that is down; null when it is not. Valid until the next event.
  const PointerEventData* Pointer(int pointerId) const;

  void OnEnable() override;
  void Update() override;
  // Ends every gesture: the pressed elements get their up and the dragged ones their end drag.
  void OnDisable() override;

 private:
  bool IsFirstActive() const;
  void Route(const PointerInput& input);
  void Press(PointerEventData& data);
  void Move(PointerEventData& data, Vector2 position);
  void Release(PointerEventData& data);
  void Cancel(PointerEventData& data);

  // The pointer state stored for `pointerId`, or null.
  PointerEventData* Stored(int pointerId);
  void Store(const PointerEventData& data);
  void Forget(int pointerId);

  static constexpr std::size_t SCRATCH_ROOM = 8;

  float _dragThreshold = DEFAULT_DRAG_THRESHOLD;
  // The pointers that are down, by id; a few at most, kept in a vector that keeps its storage.
  std::vector<PointerEventData> _pointers;
  // Scratch space kept between frames so routing taps allocates nothing once warm.
  std::vector<PointerInput> _events;
  std::vector<UiRoot*> _layoutRoots;
  mutable std::vector<UiRoot*> _hitRoots;
  // Bumped whenever every gesture is dropped, so a routing pass in progress knows to stop.
  unsigned _generation = 0;
};

}  // namespace engine::ui
