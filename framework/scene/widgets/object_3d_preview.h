#pragma once
// Shows one 3-D object under a parent node and turns the node slowly about its vertical axis, by
// itself (ROTATION_SPEED degrees per second of game time) and by horizontal drags on this element
// (0.3 degrees per pixel, dragging right turns it the other way). A touch pauses the turning by
// itself until it ends. Ticked by the Updater while active.
//
// Given a camera that looks at the parent (from a corner of the world nothing else is drawn in),
// the preview shows the object inside its own element: the camera draws only while the preview is
// active, into the element's rectangle on screen.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "framework/core/tick.h"
#include "framework/scene/widgets/touch_behaviour.h"

namespace org::vandrel::framework::scene {

class Object3DPreview : public TouchBehaviour, public ITick {
 public:
  static constexpr float ROTATION_SPEED = 30;  // degrees per second; also degrees per 100 px of drag

  struct Def {
    engine::Handle<engine::GameObject> parent;  // turned; shown objects go under it
    bool withRotate = true;                     // turning by itself and by drags
    TouchType touchType = TouchType::POINTER_UP;
    engine::Handle<engine::render::Camera> camera;  // may be null
  };

  Object3DPreview() = default;
  explicit Object3DPreview(Def def);

  // Replaces the shown object by an instance of `templateName` under the parent and returns it;
  // an empty name only removes the shown one and returns null, as does a name with no template
  // (reported). `scale` is not used: templates carry their own.
  engine::GameObject* AddObject(const std::string& templateName, float scale = 1);
  // The turn about the vertical axis, in degrees; it takes effect at the next turn.
  void SetRotation(float angle) { _angle.y = angle; }

  engine::GameObject* Shown() const { return _addedObj.Get(); }
  bool IsTouch() const { return _isTouch; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Tick() override;

 protected:
  void OnTouchedBegan(const engine::ui::PointerEventData& data) override;
  void OnTouchedMoved(const engine::ui::PointerEventData& data) override;
  void OnTouchedEnded(const engine::ui::PointerEventData& data) override;

 private:
  void ApplyAngle();
  // Keeps the camera's viewport on this element's rectangle.
  void FitCamera();

  engine::Handle<engine::GameObject> _parent;
  bool _withRotate = true;
  engine::Handle<engine::GameObject> _addedObj;
  bool _isTouch = false;
  engine::Vector3 _angle;  // the parent's local Euler angles as kept here
  engine::Handle<engine::render::Camera> _camera;
};

}  // namespace org::vandrel::framework::scene
