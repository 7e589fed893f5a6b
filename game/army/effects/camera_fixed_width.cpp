/*
 * Sizes the camera once in Start, from the screen's aspect and the anchor, then moves it in Update
 * using that aspect and the camera's current size.
 */
#include "game/army/effects/camera_fixed_width.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/render/camera.h"

using engine::render::Camera;

void CameraFixedWidth::Start() {
  const engine::AppInfo& app = GetEngine().App();
  // Set before the early return, because Update needs it even when there is no anchor.
  koef = static_cast<float>(app.screenWidth) / static_cast<float>(app.screenHeight);
  Camera* camera = Owner().GetComponent<Camera>();
  if (!camera || !anchorTr) return;
  const engine::Vector3 anchor = anchorTr->GetTransform().Position();
  const float size = std::fabs(anchor.x) / koef;
  camera->SetOrthographicSize(size);
  std::ostringstream line;
  line << "cam.orthographicSize = " << size;
  GetEngine().Log().Log(line.str());
  engine::Transform& transform = GetTransform();
  // The centre sits one half-height above the anchor: size 4 and anchor y -1 give y 3.
  transform.SetPosition({0, size + anchor.y, transform.Position().z});
}

void CameraFixedWidth::Update() {
  Camera* camera = Owner().GetComponent<Camera>();
  if (!camera || !target || !borderLeft || !borderRight || !borderTop || !borderBottom) return;
  const float size = camera->OrthographicSize();
  const engine::Vector3 follow = target->GetTransform().Position();
  // The centre stays a half-width inside each border. The right border is applied last, so it wins
  // when the view is wider than the space between them.
  const float x = std::min(std::max(follow.x, borderLeft->GetTransform().Position().x + koef * size),
                           borderRight->GetTransform().Position().x - koef * size);
  const float y = std::min(std::max(follow.y, borderBottom->GetTransform().Position().y + size),
                           borderTop->GetTransform().Position().y - size);
  engine::Transform& transform = GetTransform();
  transform.SetPosition({x, y, transform.Position().z});
}
