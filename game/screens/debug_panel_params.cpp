/*
 * Connects three sliders to the player's start values in both directions. Start reads the current
 * numbers through GameConfig::Player and gives each slider its own setter; from then on a drag
 * calls that setter, which writes through GameConfig::EditablePlayer. When EditablePlayer gives
 * null the change is dropped, although the slider still shows it.
 */
#include "game/screens/debug_panel_params.h"

#include <utility>

#include "game/model/game_config.h"

namespace org::vandrel::pellmoor::menus {

namespace {
using Setter = void (DebugPanelParams::*)(float);

// A null slider is skipped, so a default-built panel starts without effect. Init stores the setter
// without calling it, so filling the panel writes nothing back.
void InitSlider(const engine::Handle<ValueSlider>& slider, float value, DebugPanelParams* panel, Setter setter) {
  if (slider) slider->Init(value, engine::Callback<void(float)>::Bind(panel, setter));
}
}  // namespace

DebugPanelParams::DebugPanelParams(Def def)
    : _sliderPlayerStartHealth(std::move(def.sliderPlayerStartHealth)),
      _sliderPlayerStartDamage(std::move(def.sliderPlayerStartDamage)),
      _sliderPlayerStartReload(std::move(def.sliderPlayerStartReload)) {}

void DebugPanelParams::Start() {
  const PlayerConfig& player = GameConfig::Player();
  InitSlider(_sliderPlayerStartHealth, player.StartHealth, this, &DebugPanelParams::SetStartHealth);
  InitSlider(_sliderPlayerStartDamage, player.StartDamage, this, &DebugPanelParams::SetStartDamage);
  InitSlider(_sliderPlayerStartReload, player.StartReload, this, &DebugPanelParams::SetStartReload);
}

void DebugPanelParams::SetStartHealth(float value) {
  if (PlayerConfig* player = GameConfig::EditablePlayer()) player->StartHealth = value;
}

void DebugPanelParams::SetStartDamage(float value) {
  if (PlayerConfig* player = GameConfig::EditablePlayer()) player->StartDamage = value;
}

void DebugPanelParams::SetStartReload(float value) {
  if (PlayerConfig* player = GameConfig::EditablePlayer()) player->StartReload = value;
}

}  // namespace org::vandrel::pellmoor::menus
