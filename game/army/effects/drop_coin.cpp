/*
 * Moves and spins a UI coin by random speeds drawn at start, until it drops below the removal
 * height.
 */
#include "game/army/effects/drop_coin.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

void DropCoin::Start() {
  if (!rt) rt = Owner().GetComponent<engine::ui::RectTransform>();
  engine::Random& random = GetEngine().GetRandom();
  speed = random.Range(MIN_SPEED, MAX_SPEED);
  rotateSpeed = random.Range(MIN_ROTATE_SPEED, MAX_ROTATE_SPEED);
}

void DropCoin::Update() {
  if (!rt) return;
  const float delta = GetTime().DeltaTime();
  engine::Vector2 position = rt->AnchoredPosition();
  position.y -= speed * delta;
  rt->SetAnchoredPosition(position);
  engine::Transform& transform = GetTransform();
  transform.SetLocalEulerAngles({0, 0, transform.LocalEulerAngles().z + rotateSpeed * delta});
  // Added per frame without the frame time: at 60 frames a second the speed grows by 600 each
  // second, at 30 by 300.
  speed += SPEED_GAIN_PER_FRAME;
  if (position.y < REMOVE_BELOW_Y) Owner().Destroy();
}
