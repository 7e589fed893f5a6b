/*
 * Toggles the one switch that _type picks and shows its state through two objects, one for on and
 * one for off. A click flips the switch where it is kept, in ServiceSettings or SoundsController,
 * and Refresh then reads it back from there. No copy is held here, so a change made elsewhere
 * shows the next time the object is enabled.
 */
#include "framework/services/sound/settings_button_item.h"

#include "engine/core/callback.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "framework/services/sound/service_settings.h"
#include "framework/services/sound/sounds_controller.h"

namespace org::vandrel::framework::template_::game::menus {

using services::ServiceSettings;
using services::sound::SoundsController;

void SettingsButtonItem::Start() {
  _started = true;
  if (auto* button = Owner().GetComponent<engine::ui::Button>())
    button->OnClick().Subscribe(engine::Action::Bind(this, &SettingsButtonItem::OnClick));
  Refresh();
}

void SettingsButtonItem::OnEnable() {
  // The first enabling comes before Start, which refreshes.
  if (_started) Refresh();
}

void SettingsButtonItem::Refresh() {
  SoundsController* sounds = SoundsController::Instance();
  // Without a controller both objects keep the state they had, for the vibration type as well.
  if (!sounds) return;
  bool on = false;
  switch (_type) {
    case Type::VIBRATION: on = ServiceSettings::Instance().IsVibration(); break;
    case Type::MUSIC: on = sounds->IsMusicEnabled(); break;
    case Type::SOUND: on = sounds->IsSoundEnabled(); break;
  }
  if (engine::GameObject* enabled = _enabledGO.Get()) enabled->SetActive(on);
  // Always the opposite of the first, so with both objects present exactly one is set active.
  if (engine::GameObject* disabled = _disabledGO.Get()) disabled->SetActive(!on);
}

void SettingsButtonItem::OnClick() {
  SoundsController* sounds = SoundsController::Instance();
  if (!sounds) return;
  switch (_type) {
    case Type::VIBRATION: ServiceSettings::Instance().SetVibration(!ServiceSettings::Instance().IsVibration()); break;
    case Type::MUSIC: sounds->SetMusicEnabled(!sounds->IsMusicEnabled(), true); break;
    case Type::SOUND: sounds->SetSoundEnabled(!sounds->IsSoundEnabled(), true); break;
  }
  Refresh();
}

}  // namespace org::vandrel::framework::template_::game::menus
