/*
 * Forwards the page's clicks to three places: the vibration kinds go to ServiceAudio, the on/off
 * button goes straight to the haptics plug-in, and sounds go to the SoundsController. The page
 * keeps no state of its own.
 */
#include "framework/debug/test_panel_sound_vibro.h"

#include "framework/core/log.h"
#include "framework/services/sound/service_audio.h"
#include "framework/services/sound/sounds_controller.h"
#include "platform/haptics/haptics.h"

namespace org::vandrel::framework::test {

using services::ServiceAudio;
using services::VibrationType;

void TestPanelSoundVibro::ClickVibrationWarning() { ServiceAudio::Instance().Vibration(VibrationType::WARNING); }
void TestPanelSoundVibro::ClickVibrationFailure() { ServiceAudio::Instance().Vibration(VibrationType::FAILURE); }
void TestPanelSoundVibro::ClickVibrationSuccess() { ServiceAudio::Instance().Vibration(VibrationType::SUCCESS); }
void TestPanelSoundVibro::ClickVibrationLight() { ServiceAudio::Instance().Vibration(VibrationType::LIGHT); }
void TestPanelSoundVibro::ClickVibrationMedium() { ServiceAudio::Instance().Vibration(VibrationType::MEDIUM); }
void TestPanelSoundVibro::ClickVibrationHeavy() { ServiceAudio::Instance().Vibration(VibrationType::HEAVY); }
void TestPanelSoundVibro::ClickVibrationDefault() { ServiceAudio::Instance().Vibration(VibrationType::DEFAULT); }
void TestPanelSoundVibro::ClickVibrationVibrate() { ServiceAudio::Instance().Vibration(VibrationType::VIBRATE); }
void TestPanelSoundVibro::ClickVibrationSelection() { ServiceAudio::Instance().Vibration(VibrationType::SELECTION); }

void TestPanelSoundVibro::ClickVibroOnOff() {
  using platform::haptics::Haptics;
  // The switch is flipped before the play request, so the request is made under the new setting.
  // This bypasses ServiceAudio and changes the plug-in's switch even when there is no current
  // Haptics to play on.
  Haptics::SetEnabled(!Haptics::Enabled());
  if (Haptics* haptics = Haptics::Current()) haptics->Play(platform::haptics::Feedback::LIGHT);
}

void TestPanelSoundVibro::ClickSound(const std::string& id) {
  auto* sounds = services::sound::SoundsController::Instance();
  // The controller may not exist yet; the click then leaves an error in the log and plays nothing.
  if (!sounds) {
    Log::E("TestPanelSoundVibro.ClickSound", "no sound controller");
    return;
  }
  sounds->PlaySound2D(id, services::sound::AudioGroup::UI);
}

}  // namespace org::vandrel::framework::test
