#pragma once
// Turns a camera rig about its vertical axis as the pointer is dragged across the element it sits
// on: 0.3 degrees per pixel, dragging right turns the rig right. A touch runs from the pointer's
// down to its up.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/pointer_handler.h"

class CameraRotator : public engine::ui::PointerHandler {
 public:
  static constexpr float ROTATION_SPEED = 30;  // degrees per 100 pixels of drag

  CameraRotator() = default;
  // `parent` is the node it turns.
  explicit CameraRotator(engine::GameObject* parent) : _parent(parent) {}

  bool IsTouch() const { return _isTouch; }

  engine::ui::PointerEventMask HandledEvents() const override;
  void OnPointerDown(const engine::ui::PointerEventData& data) override { OnTouchedBegan(data); }
  void OnDrag(const engine::ui::PointerEventData& data) override { OnTouchedMoved(data); }
  void OnPointerUp(const engine::ui::PointerEventData& data) override { OnTouchedEnded(data); }

  void Awake() override;

 private:
  void OnTouchedBegan(const engine::ui::PointerEventData& data);
  void OnTouchedMoved(const engine::ui::PointerEventData& data);
  void OnTouchedEnded(const engine::ui::PointerEventData& data);

  engine::Handle<engine::GameObject> _parent;
  bool _isTouch = false;
  engine::Vector3 _angle;  // the parent's local Euler angles as kept here
};
