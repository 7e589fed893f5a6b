#pragma once
// What the event system knows about one pointer (a finger or the mouse) while it is down, handed
// to the handlers with each event. The data is transient: copy what you need, do not store a
// reference to it.

#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine::ui {

enum class PointerEventType : std::uint8_t { DOWN, UP, CLICK, BEGIN_DRAG, DRAG, END_DRAG };

// A set of event types, for a handler to say which ones it takes.
class PointerEventMask {
 public:
  constexpr PointerEventMask() = default;
  template <class... Types>
  constexpr explicit PointerEventMask(Types... types) : _bits((Bit(types) | ... | 0u)) {}
  static constexpr PointerEventMask All() { return FromBits(0x3f); }
  constexpr bool Has(PointerEventType type) const { return (_bits & Bit(type)) != 0; }
  friend constexpr bool operator==(PointerEventMask, PointerEventMask) = default;

 private:
  static constexpr unsigned Bit(PointerEventType type) { return 1u << static_cast<unsigned>(type); }
  static constexpr PointerEventMask FromBits(unsigned bits) {
    PointerEventMask mask;
    mask._bits = bits;
    return mask;
  }
  unsigned _bits = 0;
};

struct PointerEventData {
  int pointerId = 0;
  Vector2 position;       // pixels, lower-left origin
  Vector2 delta;          // pixels moved since this pointer's previous event
  Vector2 pressPosition;  // where the pointer went down
  // The topmost element under the pointer at this event; null over no element.
  Handle<GameObject> hovered;
  // The element that took the down (the first down handler, else click handler, from the hit
  // upwards); it gets the up. Null when nothing took it or a drag elsewhere began.
  Handle<GameObject> pressed;
  // The first click handler from the hit at the down; a click needs the same one under the up.
  Handle<GameObject> clickTarget;
  // The element that takes the drag events, found from the hit at the down.
  Handle<GameObject> dragTarget;
  bool dragging = false;
  // A click still counts: no drag has begun since the down.
  bool eligibleForClick = false;
};

}  // namespace engine::ui
