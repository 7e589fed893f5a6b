#pragma once
// The console's sound and vibration page: one button per vibration kind (through the audio
// service, so the player's vibration setting applies), one that flips the haptics plug-in's own
// switch and plays a light haptic to show it is on, and one per registered sound.

#include <string>

#include "engine/core/component.h"

namespace org::vandrel::framework::test {

class TestPanelSoundVibro final : public engine::Component {
 public:
  void ClickVibrationWarning();
  void ClickVibrationFailure();
  void ClickVibrationSuccess();
  void ClickVibrationLight();
  void ClickVibrationMedium();
  void ClickVibrationHeavy();
  void ClickVibrationDefault();
  void ClickVibrationVibrate();
  void ClickVibrationSelection();
  void ClickVibroOnOff();
  // Plays sound `id` of the sound controller in the UI group.
  void ClickSound(const std::string& id);
};

}  // namespace org::vandrel::framework::test
