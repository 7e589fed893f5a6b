/*
 * Turns pointer input into a spring pull on a physics body. Update records the primary pointer's
 * position and held state, and a press picks a body, saves its drags, hooks the spring to it and
 * starts a routine. That routine moves the dragger each frame and ends the drag once it sees that
 * the pointer is no longer held. The dragger object is created on the first successful press and
 * reused until this component is destroyed.
 */
#include "game/army/effects/drag_body_2d.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "game/army/effects/screen_point.h"

using engine::Vector2;
using engine::physics2d::Physics2D;
using engine::physics2d::RaycastHit2D;
using engine::physics2d::Rigidbody2D;
using engine::physics2d::RigidbodyType2D;
using engine::physics2d::SpringJoint2D;
using engine::render::Camera;

engine::physics2d::Rigidbody2D* DragBody2D::DraggedBody() const { return _dragged.Get(); }

void DragBody2D::Update() {
  for (const engine::PointerInput& input : GetEngine().GetInput().PointerEvents()) {
    if (input.pointerId != PRIMARY_POINTER) continue;
    _pointer = input.position;
    if (input.phase == engine::PointerPhase::DOWN) {
      _held = true;
      Press(input.position);
    } else if (input.phase == engine::PointerPhase::UP) {
      // Only the flag changes here; DragStep does the releasing. A press and release within one
      // frame therefore still hooks the body, and the routine lets it go at its next step.
      _held = false;
    }
  }
}

void DragBody2D::OnDestroy() {
  Release();
  if (_springJoint) _springJoint->Owner().Destroy();
}

void DragBody2D::Press(Vector2 pixels) {
  Camera* camera = Owner().GetComponent<Camera>();
  if (!camera) camera = Camera::Main();
  if (!camera) return;
  const engine::AppInfo& app = GetEngine().App();
  const Vector2 point = ScreenToWorldPoint2D(*camera, pixels, app.screenWidth, app.screenHeight);
  Rigidbody2D* body = nullptr;
  for (const RaycastHit2D& hit : Physics2D::RaycastAll(point, {})) {
    // Hits without a body or with a kinematic one are passed over, so a body behind them can still
    // be picked.
    if (hit.rigidbody && !hit.rigidbody->IsKinematic()) {
      body = hit.rigidbody.Get();
      break;
    }
  }
  if (!body) return;

  // A press that comes before the last drag's routine saw the release ends that drag first.
  if (_routine) StopRoutine(_routine);
  // Must come before the drags are saved below. If the same body is pressed again, saving first
  // would store the raised drag values as its own, and they would stay after the release.
  Release();
  EnsureDragger();
  SpringJoint2D& spring = *_springJoint;
  spring.GetTransform().SetPosition({point.x, point.y, 0});
  spring.SetAnchor({});
  // The spring's far end is given in the body's local space, so it stays on the pressed spot as
  // the body turns.
  const engine::Vector3 local = body->GetTransform().InverseTransformPoint({point.x, point.y, 0});
  spring.SetConnectedAnchor({local.x, local.y});
  spring.SetDampingRatio(dampingRatio);
  spring.SetFrequency(frequency);
  spring.SetEnableCollision(false);
  spring.SetConnectedBody(body);
  // Switched off so that the rest length of 0 set next is the one used, which pulls the pressed
  // point right to the dragger.
  spring.SetAutoConfigureDistance(false);
  spring.SetDistance(0);

  _dragged = body;
  _savedDrag = body->Drag();
  _savedAngularDrag = body->AngularDrag();
  body->SetDrag(drag);
  body->SetAngularDrag(angularDrag);
  _routine = StartRoutine(engine::MakeRoutine([this](const engine::Time&) { return DragStep(); }));
}

engine::Wait DragBody2D::DragStep() {
  if (!_held) {
    Release();
    // Forgets the finished routine, so the next press does not try to stop it.
    _routine = {};
    return engine::Wait::Done();
  }
  if (_springJoint) {
    const Vector2 point = PointerWorldPoint();
    _springJoint->GetTransform().SetPosition({point.x, point.y, 0});
  }
  return engine::Wait::NextFrame();
}

Vector2 DragBody2D::PointerWorldPoint() const {
  Camera* camera = Owner().GetComponent<Camera>();
  if (!camera) camera = Camera::Main();
  if (!camera) return {};
  const engine::AppInfo& app = GetEngine().App();
  return ScreenToWorldPoint2D(*camera, _pointer, app.screenWidth, app.screenHeight);
}

void DragBody2D::EnsureDragger() {
  if (_springJoint) return;
  engine::GameObject& dragger = Owner().GetScene().CreateObject(DRAGGER_NAME);
  dragger.AddComponent<Rigidbody2D>(RigidbodyType2D::KINEMATIC);
  _springJoint = &dragger.AddComponent<SpringJoint2D>();
}

void DragBody2D::Release() {
  // The handle is empty when nothing is being dragged, so calling Release repeatedly is harmless
  // and restores the drags once.
  if (Rigidbody2D* body = _dragged.Get()) {
    body->SetDrag(_savedDrag);
    body->SetAngularDrag(_savedAngularDrag);
  }
  _dragged = nullptr;
  if (_springJoint) _springJoint->SetConnectedBody(nullptr);
}
