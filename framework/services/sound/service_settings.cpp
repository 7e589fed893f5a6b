/*
 * The flags are read from the store once, at construction; after that the getters answer from
 * memory, and each setter goes through Store, which updates the member and the stored value
 * together.
 */
#include "framework/services/sound/service_settings.h"

#include "engine/core/run_singleton.h"
#include "framework/core/key_value_store_extensions.h"
#include "framework/core/log.h"

namespace org::vandrel::framework::services {

using extensions::KeyValueStoreExtensions;

ServiceSettings::ServiceSettings()
    : _isSound(KeyValueStoreExtensions::GetBool(SOUND_KEY, true)),
      _isMusic(KeyValueStoreExtensions::GetBool(MUSIC_KEY, true)),
      _isVibration(KeyValueStoreExtensions::GetBool(VIBRATION_KEY, true)) {}

ServiceSettings& ServiceSettings::Instance() { return engine::RunSingleton<ServiceSettings>::Instance(); }

void ServiceSettings::SetSound(bool value) { Store(_isSound, value, SOUND_KEY, "ServiceSettings.SetSound"); }
void ServiceSettings::SetMusic(bool value) { Store(_isMusic, value, MUSIC_KEY, "ServiceSettings.SetMusic"); }
void ServiceSettings::SetVibration(bool value) {
  Store(_isVibration, value, VIBRATION_KEY, "ServiceSettings.SetVibration");
}

// Static, so the member to change comes in by reference. Nothing here checks that `field` and
// `key` belong together; each setter has to pass a matching pair.
void ServiceSettings::Store(bool& field, bool value, const char* key, const char* title) {
  field = value;
  KeyValueStoreExtensions::SetBool(key, value);
  Log::S(title, std::string("value = ") + (value ? "True" : "False"));
}

}  // namespace org::vandrel::framework::services
