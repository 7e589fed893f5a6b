/*
 * Stores the wanted fill on refresh and moves the image towards it each frame.
 */
#include "game/army/effects/health_bar.h"

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/time.h"

void HealthBar::Start() {
  if (imageHealth) imageHealth->SetFillAmount(1);
  needFilled = 1;
}

void HealthBar::RefreshHealthBar(float filled) {
  needFilled = filled;
  if (filled <= 0) Owner().Destroy(REMOVE_DELAY);
}

void HealthBar::Update() {
  if (!imageHealth) return;
  const float fill = imageHealth->FillAmount();
  if (fill == needFilled) return;
  const float t = GetTime().DeltaTime() * EASE_PER_SECOND;
  // Covers a share of the remaining gap: at 0.02 s the share is 0.2, so 1 heading for 0.5 goes to
  // 0.9 first.
  imageHealth->SetFillAmount(engine::Clamp01(fill + (needFilled - fill) * t));
}
