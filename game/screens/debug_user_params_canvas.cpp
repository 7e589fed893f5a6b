/*
 * Shows a unit's damage and reload in labels pinned over a world point. Start looks for the unit
 * from the parent upwards, fills the labels and schedules Detach; Refresh then keeps rescheduling
 * itself. LateUpdate projects the overlay's position through the main camera and moves the panel
 * there, both before and after the detach.
 */
#include "game/screens/debug_user_params_canvas.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/core/app_info.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game/army/unit.h"
#include "game/model/string_extensions.h"

namespace org::vandrel::pellmoor::menus {

namespace {
// The shortest text that reads back as the same double: "10", "12.5", "0.1"; whole numbers in
// plain digits up to 1e15, exponents beyond.
std::string ShortestText(double value) {
  if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
  char buffer[40];
  // Whole numbers are taken out first because the loop below would accept an exponent form: 100000
  // at one digit is "1e+05", which reads back equal.
  if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    return buffer;
  }
  // Tries more digits until the text reads back unchanged: 0.1 passes at one digit, 12.5 at three.
  // Seventeen digits are enough for any double.
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
    if (std::strtod(buffer, nullptr) == value) break;
  }
  return buffer;
}
}  // namespace

DebugUserParamsCanvas::DebugUserParamsCanvas(Def def)
    : _damageText(std::move(def.damageText)), _reloadText(std::move(def.reloadText)), _panel(std::move(def.panel)) {}

void DebugUserParamsCanvas::Start() {
  if (engine::GameObject* parent = Owner().Parent()) _unit = parent->GetComponentInParent<Unit>(true);
  Refresh();
  Invoke(&DebugUserParamsCanvas::Detach, DETACH_TIME);
}

void DebugUserParamsCanvas::Refresh() {
  const UnitData* data = _unit ? _unit->Data() : nullptr;
  if (data && _damageText) _damageText->SetText(ShortestText(data->Damage()));
  if (data && _reloadText) _reloadText->SetText(StringExtensions::FormatFixed(data->Reload(), 2));
  // Outside the checks above, so the timer goes on when the unit or its data is missing; the
  // labels then keep their last text.
  Invoke(&DebugUserParamsCanvas::Refresh, REFRESH_TIME);
}

void DebugUserParamsCanvas::Detach() {
  engine::Transform& transform = GetTransform();
  // Read while still parented and written back after the parent is dropped, so the overlay keeps
  // its place whatever the parent change does to it.
  const engine::Vector3 position = transform.Position();
  if (const engine::render::Camera* camera = engine::render::Camera::Main())
    transform.SetRotation(camera->GetTransform().Rotation());
  Owner().SetParent(nullptr);
  transform.SetPosition(position);
}

void DebugUserParamsCanvas::LateUpdate() {
  engine::ui::RectTransform* panel = _panel.Get();
  const engine::render::Camera* camera = engine::render::Camera::Main();
  if (!panel || !camera) return;
  const engine::AppInfo& app = GetEngine().App();
  // A screen height of 0 gives aspect 1 instead of a division by zero; 1080 by 1920 gives 0.5625.
  const float aspect = app.screenHeight > 0 ? static_cast<float>(app.screenWidth) / static_cast<float>(app.screenHeight) : 1;
  const engine::Vector3 viewport = camera->WorldToViewportPoint(GetTransform().Position(), aspect);
  // Behind the camera the point has no place on screen.
  panel->Owner().SetActive(viewport.z > 0);
  // Both anchors get the same point, so the panel is pinned to it and not stretched.
  if (viewport.z > 0) panel->SetAnchors({viewport.x, viewport.y}, {viewport.x, viewport.y});
}

void DebugUserParamsCanvas::OnDestroy() {
  // The labels belong to the screen, not to the soldier: they go with the overlay.
  if (engine::ui::RectTransform* panel = _panel.Get()) panel->Owner().Destroy();
}

}  // namespace org::vandrel::pellmoor::menus
