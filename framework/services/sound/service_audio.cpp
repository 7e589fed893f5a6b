/*
 * Registration fills a map of sounds by id. Playing looks the id up there, takes or makes its
 * player, starts it, and then sets the player's object active or not by the switch of the sound's
 * kind. Changing a switch goes over the players made so far and writes both flags to the store.
 * Players are held by handles, so one destroyed with its scene reads null and is made again at the
 * next play. InitSoundsData has to come before the first PlaySound, which otherwise finds no sound
 * and only logs an error.
 */
#include "framework/services/sound/service_audio.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/run_singleton.h"
#include "framework/core/log.h"
#include "framework/services/sound/service_settings.h"
#include "framework/services/sound/sound_item.h"
#include "platform/haptics/haptics.h"

namespace org::vandrel::framework::services {

namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// A switch never stored, or read without an engine, comes back as 1. The constructor takes exactly
// 1 as on, so a stored 0 or 2 both read as off.
int ReadSwitch(const char* key) {
  return engine::Engine::HasCurrent() ? engine::Engine::Current().Store().GetInt(key, 1) : 1;
}

}  // namespace

ServiceAudio::ServiceAudio() : _isSoundEnable(ReadSwitch(SOUND_KEY) == 1), _isMusicEnable(ReadSwitch(MUSIC_KEY) == 1) {
  Log::D("ServiceAudio", std::string("IsSound = ") + TrueFalse(_isSoundEnable));
  Log::D("ServiceAudio", std::string("IsMusic = ") + TrueFalse(_isMusicEnable));
}

ServiceAudio& ServiceAudio::Instance() { return engine::RunSingleton<ServiceAudio>::Instance(); }

void ServiceAudio::SetSound(bool value) {
  _isSoundEnable = value;
  Log::D("ServiceAudio", std::string("Change sound = ") + TrueFalse(value));
  Apply(false, value);
  StoreSwitches();
}

void ServiceAudio::SetMusic(bool value) {
  _isMusicEnable = value;
  Log::D("ServiceAudio", std::string("Change music = ") + TrueFalse(value));
  Apply(true, value);
  StoreSwitches();
}

// `music` picks the kind and `enabled` is its new state: SetSound(false) calls Apply(false,
// false), which deactivates the players whose IsMusic is false and leaves the music players alone.
void ServiceAudio::Apply(bool music, bool enabled) {
  for (auto& [id, handle] : _items) {
    SoundItem* item = handle.Get();
    if (item && item->IsMusic == music) item->Owner().SetActive(enabled);
  }
}

void ServiceAudio::StoreSwitches() {
  // Without an engine the change holds in memory only.
  if (!engine::Engine::HasCurrent()) return;
  engine::KeyValueStore& store = engine::Engine::Current().Store();
  store.SetInt(SOUND_KEY, _isSoundEnable ? 1 : 0);
  store.SetInt(MUSIC_KEY, _isMusicEnable ? 1 : 0);
}

// A later call replaces the container and, when its data is not null, the template. Sounds
// registered before stay, and players already made are still used while they live.
void ServiceAudio::InitSoundsData(const SoundsData* data, engine::GameObject* container) {
  _container = container;
  if (!data) {
    Log::E("ServiceAudio.InitSoundsData", "Fail registr sounds data -> data is null");
    return;
  }
  _prefabSoundItem = data->Prefab();
  for (const SoundData& sound : data->Sounds()) {
    if (sound.Id.empty()) {
      Log::E("ServiceAudio.InitSoundsData", "Fail registr sounds data -> id is null or empty");
      continue;
    }
    if (!_sounds.emplace(sound.Id, sound).second)
      Log::E("ServiceAudio.InitSoundsData", "Fail registr sounds data -> duplicate id " + sound.Id);
  }
}

SoundItem* ServiceAudio::ItemFor(const std::string& id) {
  // The lookup adds an empty handle for a new id, so null means never made or since destroyed;
  // both go on to make a player.
  if (SoundItem* item = _items[id].Get()) return item;
  // A container gone with its scene, or a template without a player, leaves nothing to play on.
  engine::GameObject* container = _container.Get();
  if (!container) return nullptr;
  engine::GameObject* made = container->GetEngine().GetTemplates().Instantiate(_prefabSoundItem, container);
  SoundItem* item = made ? made->GetComponent<SoundItem>() : nullptr;
  if (made && !item) Log::E("ServiceAudio.PlaySound", "template '" + _prefabSoundItem + "' has no SoundItem");
  // Null is stored too when no player could be made, so the next play of this id tries again.
  _items[id] = item;
  return item;
}

void ServiceAudio::PlaySound(const std::string& id, float pitch) {
  auto sound = _sounds.find(id);
  if (sound == _sounds.end()) {
    Log::E("ServiceAudio.PlaySound", "Fail play sounds " + id + " -> sound not find in soundData");
    return;
  }
  SoundItem* item = ItemFor(id);
  if (!item) return;
  item->Play(sound->second, pitch);
  // Inactive, the player is silent at once: a switched-off kind never sounds.
  item->Owner().SetActive(sound->second.IsMusic ? _isMusicEnable : _isSoundEnable);
}

void ServiceAudio::StopSound(const std::string& id) {
  // Looked up with find, so that stopping an id that was never played adds no entry to the map.
  auto item = _items.find(id);
  if (item == _items.end()) return;
  if (SoundItem* player = item->second.Get()) player->Stop();
}

void ServiceAudio::Vibration(VibrationType type) {
  if (!ServiceSettings::Instance().IsVibration()) return;
  using platform::haptics::Feedback;
  Feedback feedback;
  switch (type) {
    case VibrationType::WARNING: feedback = Feedback::WARNING; break;
    case VibrationType::FAILURE: feedback = Feedback::FAILURE; break;
    case VibrationType::SUCCESS: feedback = Feedback::SUCCESS; break;
    case VibrationType::LIGHT: feedback = Feedback::LIGHT; break;
    case VibrationType::MEDIUM: feedback = Feedback::MEDIUM; break;
    case VibrationType::HEAVY: feedback = Feedback::HEAVY; break;
    case VibrationType::DEFAULT: feedback = Feedback::DEFAULT; break;
    case VibrationType::VIBRATE: feedback = Feedback::VIBRATE; break;
    case VibrationType::SELECTION: feedback = Feedback::SELECTION; break;
    // A value without a case ends here, before the haptics and the log line, so `feedback` is set
    // whenever the code after the switch runs.
    default: return;
  }
  if (platform::haptics::Haptics* haptics = platform::haptics::Haptics::Current()) haptics->Play(feedback);
  Log::S("ServiceAudio.Vibration", ToString(type));
}

const char* ToString(VibrationType type) {
  switch (type) {
    case VibrationType::WARNING: return "WARNING";
    case VibrationType::FAILURE: return "FAILURE";
    case VibrationType::SUCCESS: return "SUCCESS";
    case VibrationType::LIGHT: return "LIGHT";
    case VibrationType::MEDIUM: return "MEDIUM";
    case VibrationType::HEAVY: return "HEAVY";
    case VibrationType::DEFAULT: return "DEFAULT";
    case VibrationType::VIBRATE: return "VIBRATE";
    case VibrationType::SELECTION: return "SELECTION";
  }
  // Reached only by a value without a case. The switch has no default, so compilers can warn when
  // an enumerator is left out.
  return "UNKNOWN";
}

}  // namespace org::vandrel::framework::services
