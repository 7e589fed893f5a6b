#pragma once
// The simple audio service: sounds registered by id from a SoundsData asset, one player per id made
// on its first play under the registered container, its own sound and music switches (stored under
// "IsSound" and "IsMusic"), and typed vibrations through the installed haptics while the vibration
// switch of ServiceSettings is on. The game plays its "click" through it and vibrates through it.

#include <map>
#include <string>

#include "engine/core/handle.h"
#include "framework/services/sound/sound_data.h"
#include "framework/services/sound/vibration_type.h"

namespace engine {
class GameObject;
}
class SoundItem;

namespace org::vandrel::framework::services {

class ServiceAudio {
 public:
  static constexpr const char* SOUND_KEY = "IsSound";
  static constexpr const char* MUSIC_KEY = "IsMusic";

  // Reads and logs the two stored switches.
  ServiceAudio();

  // Created on first access, for the rest of the run; requires a running engine.
  static ServiceAudio& Instance();

  bool IsSound() const { return _isSoundEnable; }
  bool IsMusic() const { return _isMusicEnable; }
  // Each applies the switch to the players of its kind made so far and stores both switches.
  void SetSound(bool value);
  void SetMusic(bool value);

  void Init() {}
  // Registers the sounds of `data` (the first of two with one id stays); players go under
  // `container`, which must outlive them. Null data is reported.
  void InitSoundsData(const SoundsData* data, engine::GameObject* container);
  // Reported when `id` is not registered.
  void PlaySound(const std::string& id, float pitch);
  // Nothing when `id` was never played.
  void StopSound(const std::string& id);
  void Vibration(VibrationType type);

 private:
  SoundItem* ItemFor(const std::string& id);
  void Apply(bool music, bool enabled);
  void StoreSwitches();

  bool _isSoundEnable;
  bool _isMusicEnable;
  std::map<std::string, engine::Handle<SoundItem>> _items;
  std::map<std::string, SoundData> _sounds;
  std::string _prefabSoundItem;
  engine::Handle<engine::GameObject> _container;
};

}  // namespace org::vandrel::framework::services
