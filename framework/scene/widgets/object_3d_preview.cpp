/*
 * Holds its own copy of the parent's Euler angles and writes it back whole through ApplyAngle, fed
 * by game time in Tick and by pointer travel in OnTouchedMoved. The touch hooks only set the flag
 * that makes Tick skip its share. OnEnable and OnDisable pair the Updater registration with the
 * camera's enabled state, and FitCamera runs again on every tick.
 */
#include "framework/scene/widgets/object_3d_preview.h"

#include <utility>

#include "engine/core/app_info.h"
#include "engine/core/engine.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/log.h"
#include "framework/core/updater.h"

namespace org::vandrel::framework::scene {

Object3DPreview::Object3DPreview(Def def)
    : TouchBehaviour(def.touchType),
      _parent(std::move(def.parent)),
      _withRotate(def.withRotate),
      _camera(std::move(def.camera)) {}

void Object3DPreview::Awake() {
  // Read once, so x and z keep their starting values; later changes made to the node by others are
  // overwritten at the next turn.
  if (_parent) _angle = _parent->GetTransform().LocalEulerAngles();
}

void Object3DPreview::OnEnable() {
  if (Updater* updater = Updater::Instance()) updater->Add(static_cast<ITick*>(this));
  if (_camera) {
    // Fitted before enabling, so the camera does not start drawing with an old viewport.
    FitCamera();
    _camera->SetEnabled(true);
  }
}

void Object3DPreview::OnDisable() {
  // A touch cut off here may never report its end, which would leave the turning paused after the
  // next enable.
  _isTouch = false;
  if (Updater* updater = Updater::Instance()) updater->Remove(static_cast<ITick*>(this));
  if (_camera) _camera->SetEnabled(false);
}

engine::GameObject* Object3DPreview::AddObject(const std::string& templateName, float /*scale*/) {
  if (engine::GameObject* shown = _addedObj.Get()) shown->Destroy();
  // Cleared before the early returns, so Shown() gives null after a failed call.
  _addedObj = nullptr;
  if (templateName.empty()) return nullptr;
  if (!_parent) {
    Log::E("Object3DPreview.AddObject", "no parent to show '" + templateName + "' under");
    return nullptr;
  }
  engine::GameObject* added = GetEngine().GetTemplates().Instantiate(templateName, _parent.Get());
  if (!added) Log::E("Object3DPreview.AddObject", "no template '" + templateName + "'");
  _addedObj = added;
  return added;
}

void Object3DPreview::Tick() {
  // Comes before the return, so the viewport follows the element during a touch too.
  FitCamera();
  if (_isTouch || !_withRotate) return;
  _angle.y += GetTime().DeltaTime() * ROTATION_SPEED;
  ApplyAngle();
}

void Object3DPreview::OnTouchedBegan(const engine::ui::PointerEventData& /*data*/) { _isTouch = true; }

void Object3DPreview::OnTouchedEnded(const engine::ui::PointerEventData& /*data*/) { _isTouch = false; }

void Object3DPreview::OnTouchedMoved(const engine::ui::PointerEventData& data) {
  if (!_withRotate) return;
  // Already a distance, so no frame time: 50 px right gives 50 * -30 / 100 = -15 degrees.
  _angle.y += data.delta.x * -ROTATION_SPEED / 100;
  ApplyAngle();
}

void Object3DPreview::FitCamera() {
  const auto* rect = Owner().GetComponent<engine::ui::RectTransform>();
  const engine::AppInfo& app = GetEngine().App();
  if (!_camera || !rect || app.screenWidth <= 0 || app.screenHeight <= 0) return;
  const engine::Rect pixels = rect->ScreenRect();
  const auto width = static_cast<float>(app.screenWidth), height = static_cast<float>(app.screenHeight);
  _camera->SetViewport({pixels.x / width, pixels.y / height, pixels.width / width, pixels.height / height});
}

void Object3DPreview::ApplyAngle() {
  if (_parent) _parent->GetTransform().SetLocalEulerAngles(_angle);
}

}  // namespace org::vandrel::framework::scene
