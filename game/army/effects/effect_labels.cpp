/*
 * Writes the labels' texts where a text is set, and destroys the coin label by a timer started in
 * Start.
 */
#include "game/army/effects/effect_labels.h"

#include "engine/core/game_object.h"

void PlusCoinsInGame::Start() { Owner().Destroy(LIFETIME); }

void PlusCoinsInGame::SetVaue(int value) {
  if (textCoins) textCoins->SetText("+" + std::to_string(value));
}

void HeadshotText::SetText(const std::string& text) {
  if (textDamage) textDamage->SetText(text);
}

void HeadshotText::Deactivate() { Owner().Destroy(); }
