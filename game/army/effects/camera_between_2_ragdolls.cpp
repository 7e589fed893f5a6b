/*
 * Re-centres and resizes the camera each frame from the two nodes' x positions, and leaves it as
 * it is while the camera or either node is missing.
 */
#include "game/army/effects/camera_between_2_ragdolls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/camera.h"

void CameraBetween2Ragdolls::Start() {
  _minOrthographicSize = MIN_ORTHOGRAPHIC_SIZE;
  _maxOrthographicSize = MAX_ORTHOGRAPHIC_SIZE;
}

void CameraBetween2Ragdolls::Update() {
  auto* camera = Owner().GetComponent<engine::render::Camera>();
  if (!camera || !ragdoll1 || !ragdoll2) return;
  const engine::AppInfo& app = GetEngine().App();
  const float aspect = static_cast<float>(app.screenWidth) / static_cast<float>(app.screenHeight);
  const float x1 = ragdoll1->GetTransform().Position().x;
  const float x2 = ragdoll2->GetTransform().Position().x;
  // The size is half the view's height, so half the wanted width is divided by the aspect: a
  // distance of 41 at aspect 2 gives 48 / 2 / 2 = 12.
  const float size = (std::fabs(x1 - x2) + MARGIN) * 0.5f / aspect;
  camera->SetOrthographicSize(std::min(_maxOrthographicSize, std::max(_minOrthographicSize, size)));
  engine::Transform& transform = GetTransform();
  transform.SetPosition({(x1 + x2) * 0.5f, 0, transform.Position().z});
}
