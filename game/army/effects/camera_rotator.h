#pragma once
// Turns a camera rig about its vertical axis as the pointer is dragged across the element it sits
// on: 0.3 degrees per pixel, dragging right turns the rig right. A touch runs from the pointer's
// down to its up (or to the end of the drag, with TouchType::END_DRAG).

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "framework/scene/widgets/touch_behaviour.h"

class CameraRotator : public org::vandrel::framework::scene::TouchBehaviour {
 public:
  static constexpr float ROTATION_SPEED = 30;  // degrees per 100 pixels of drag

  CameraRotator() = default;
  // `parent` is the node it turns.
  explicit CameraRotator(engine::GameObject* parent) : _parent(parent) {}

  bool IsTouch() const { return _isTouch; }

  void Awake() override;

 protected:
  void OnTouchedBegan(const engine::ui::PointerEventData& data) override;
  void OnTouchedMoved(const engine::ui::PointerEventData& data) override;
  void OnTouchedEnded(const engine::ui::PointerEventData& data) override;

 private:
  engine::Handle<engine::GameObject> _parent;
  bool _isTouch = false;
  engine::Vector3 _angle;  // the parent's local Euler angles as kept here
};
