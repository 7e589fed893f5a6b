#pragma once
// The debug menu's slider panel: the player's start health, damage and reload of the game
// configuration, each on a ValueSlider. A change holds for the rest of the run and is not saved.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/screens/debug_value_slider.h"

namespace org::vandrel::pellmoor::menus {

class DebugPanelParams : public engine::Component {
 public:
  struct Def {
    engine::Handle<ValueSlider> sliderPlayerStartHealth;
    engine::Handle<ValueSlider> sliderPlayerStartDamage;
    engine::Handle<ValueSlider> sliderPlayerStartReload;
  };

  DebugPanelParams() = default;
  explicit DebugPanelParams(Def def);

  void Start() override;

 private:
  void SetStartHealth(float value);
  void SetStartDamage(float value);
  void SetStartReload(float value);

  engine::Handle<ValueSlider> _sliderPlayerStartHealth;
  engine::Handle<ValueSlider> _sliderPlayerStartDamage;
  engine::Handle<ValueSlider> _sliderPlayerStartReload;
};

}  // namespace org::vandrel::pellmoor::menus
