/*
 * Places the layer from its start position and the camera's current position, keeping its own z.
 */
#include "game/army/effects/parallax_bkg.h"

#include "engine/core/game_object.h"

void ParallaxBkg::Start() { startPosition = GetTransform().Position(); }

void ParallaxBkg::LateUpdate() {
  if (!cam) return;
  const engine::Vector3 camera = cam->GetTransform().Position();
  engine::Transform& transform = GetTransform();
  // With speed 0.5, start x 2 and camera x 10, x becomes 2 + 0.5 * 10 = 7.
  transform.SetPosition({startPosition.x + (1 - parallaxSpeed.x) * camera.x,
                         startPosition.y + (1 - parallaxSpeed.y) * camera.y, transform.Position().z});
}
