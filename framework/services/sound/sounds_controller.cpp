/*
 * Turns two stored switches and one state group into mixer levels, and sound ids into plays on
 * pooled players. Awake claims the single instance and installs the mixer; Start then reads the
 * switches, sets the levels and fills the id map, so a play before Start finds no sound. A play
 * looks up its record, takes an idle player or makes one, and hands it the name of a mixer group.
 * Muting happens in the mixer alone, so a muted sound still occupies a player.
 */
#include "framework/services/sound/sounds_controller.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "framework/core/key_value_store_extensions.h"
#include "framework/core/log.h"

namespace org::vandrel::framework::services::sound {

using extensions::KeyValueStoreExtensions;

engine::Handle<SoundsController> SoundsController::_instance;

void SoundsController::Awake() {
  // A later copy leaves before it touches the instance or the mixer, so the levels of the live
  // controller survive.
  if (SoundsController* live = _instance.Get(); live && live != this) {
    Owner().Destroy();
    return;
  }
  _instance = this;
  GetEngine().Scenes().DontDestroyOnLoad(Owner());
  // Must come before Start, because SetVolume writes to the run's mixer and not to the one in
  // `_def`.
  engine::audio::Audio::Mixer() = _def.audioMixer;
}

void SoundsController::Start() {
  // Keeps a rejected copy from resetting the levels or reporting missing data, should Start still
  // reach it.
  if (_instance.Get() != this) return;
  _isSoundEnabled = KeyValueStoreExtensions::GetBool(SOUND_SAVE_KEY, true);
  _isMusicEnabled = KeyValueStoreExtensions::GetBool(MUSIC_SAVE_KEY, true);
  // No state group is applied here, so with sound on UI and game both begin at 0 dB.
  for (const char* name : {MUSIC_VOLUME_KEY, UI_VOLUME_KEY, GAME_VOLUME_KEY}) SetVolume(name, GetVolume(name));
  if (!_def.soundAssetData) {
    Log::E("Fail init SoundsController -> data is null");
    return;
  }
  // The map keeps the first record of an id; a later one with the same id is reported and dropped.
  for (const SoundData& data : _def.soundAssetData->sounds)
    if (!_soundsMap.emplace(data.Id, data).second) Log::E("Duplicate sound with id -> " + data.Id);
}

void SoundsController::OnDestroy() {
  // A rejected copy is destroyed too, and must not clear the live controller.
  if (_instance.Get() == this) _instance = nullptr;
}

float SoundsController::GetVolume(const std::string& name) const {
  // Every name but the music key follows the sound switch.
  const bool on = name == MUSIC_VOLUME_KEY ? _isMusicEnabled : _isSoundEnabled;
  return on ? VOLUME_MAX : VOLUME_MIN;
}

void SoundsController::SetVolume(const std::string& name, float endValue) {
  // At once: menus switch the levels as they open and close, several times a minute.
  engine::audio::Audio::Mixer().SetFloat(name, endValue);
}

void SoundsController::SetMusicEnabled(bool value, bool needSave) {
  if (value == _isMusicEnabled) return;
  _isMusicEnabled = value;
  if (needSave) KeyValueStoreExtensions::SetBool(MUSIC_SAVE_KEY, value);
  SetVolume(MUSIC_VOLUME_KEY, GetVolume(MUSIC_VOLUME_KEY));
}

void SoundsController::SetSoundEnabled(bool value, bool needSave) {
  if (value == _isSoundEnabled) return;
  _isSoundEnabled = value;
  if (needSave) KeyValueStoreExtensions::SetBool(SOUND_SAVE_KEY, value);
  // Order matters when sound comes back: both groups rise to 0 dB, then ChangeSoundsState lowers
  // the one that is not chosen, so GAME ends with UI at -80. When sound goes off that call returns
  // early and both stay at -80.
  SetVolume(UI_VOLUME_KEY, GetVolume(UI_VOLUME_KEY));
  SetVolume(GAME_VOLUME_KEY, GetVolume(GAME_VOLUME_KEY));
  ChangeSoundsState(_soundStateGroup);
}

void SoundsController::ChangeSoundsState(AudioGroup stateGroup) {
  // Stored before the switch is checked, so a group chosen while sound is off is applied once
  // SetSoundEnabled turns it on.
  _soundStateGroup = stateGroup;
  if (!_isSoundEnabled) return;
  switch (stateGroup) {
    case AudioGroup::GAME:
      SetVolume(GAME_VOLUME_KEY, VOLUME_MAX);
      SetVolume(UI_VOLUME_KEY, VOLUME_MIN);
      return;
    case AudioGroup::UI:
      SetVolume(GAME_VOLUME_KEY, VOLUME_MIN);
      SetVolume(UI_VOLUME_KEY, VOLUME_MAX);
      return;
    default: Log::E("Unsuported change sounds state group");
  }
}

std::string SoundsController::GetGroup(AudioGroup group) const {
  switch (group) {
    case AudioGroup::MUSIC: return _def.musicAudioMixerGroup;
    case AudioGroup::UI: return _def.uiAudioMixerGroup;
    case AudioGroup::GAME: return _def.gameAudioMixerGroup;
  }
  return {};
}

const SoundData* SoundsController::Find(const std::string& id) const {
  auto found = _soundsMap.find(id);
  return found == _soundsMap.end() ? nullptr : &found->second;
}

BaseSoundItem* SoundsController::GetFreeAudioSource(std::vector<engine::Handle<BaseSoundItem>>& list,
                                                    const std::string& prefab) {
  // Players destroyed from outside are forgotten rather than handed out.
  std::erase_if(list, [](const engine::Handle<BaseSoundItem>& item) { return !item; });
  // The oldest idle player is taken first, and the list grows only when all its players are busy.
  for (const engine::Handle<BaseSoundItem>& item : list)
    if (!item->IsPlaying()) return item.Get();
  engine::GameObject* made = GetEngine().GetTemplates().Instantiate(prefab, &Owner());
  BaseSoundItem* item = made ? made->GetComponent<BaseSoundItem>() : nullptr;
  if (!item) {
    // An object without a player would never enter the list, so it is removed at once instead of
    // piling up under the controller.
    if (made) made->Destroy();
    Log::E("SoundsController.GetFreeAudioSource", "template '" + prefab + "' makes no sound player");
    return nullptr;
  }
  list.emplace_back(item);
  return item;
}

void SoundsController::PlaySound2D(const std::string& id, AudioGroup group) {
  if (id.empty()) {
    Log::E("Fail play sound 2d -> id is null or empty");
    return;
  }
  const SoundData* data = Find(id);
  if (!data) {
    Log::E("Fail play sound 2d for id '" + id + "'");
    return;
  }
  if (BaseSoundItem* item = GetFreeAudioSource(_items2DList, _def.sound2DItemPrefab)) item->Play(*data, GetGroup(group));
}

void SoundsController::PlaySound3D(const std::string& id, AudioGroup group, engine::GameObject& parent) {
  if (id.empty()) {
    Log::E("Fail play sound 3d -> id is null or empty");
    return;
  }
  const SoundData* data = Find(id);
  if (!data) {
    Log::E("Fail play sound 3d for id '" + id + "'");
    return;
  }
  BaseSoundItem* item = GetFreeAudioSource(_items3DList, _def.sound3DItemPrefab);
  // Only a Sound3DItem can take the parent; a player of another kind, from a custom template,
  // plays without it.
  if (auto* item3D = dynamic_cast<Sound3DItem*>(item)) item3D->Play(*data, GetGroup(group), parent);
  else if (item) item->Play(*data, GetGroup(group));
}

void SoundsController::PlayMusic(const std::string& id) {
  const SoundData* data = Find(id);
  if (!data) {
    Log::E("Fail play music with id -> " + id);
    return;
  }
  // The track's player stays out of the 2-D list, so no effect can take it while it is idle. If it
  // was destroyed, its handle is empty and the next call makes a new one.
  if (!_musicItem) {
    engine::GameObject* made = GetEngine().GetTemplates().Instantiate(_def.sound2DItemPrefab, &Owner());
    _musicItem = made ? made->GetComponent<Sound2DItem>() : nullptr;
    if (!_musicItem) return;
    made->SetName("Music");
  }
  if (_musicItem->IsPlaying()) return;
  _musicItem->Play(*data, _def.musicAudioMixerGroup);
}

void SoundsController::Remove3DSound(BaseSoundItem* item) {
  // Handles whose player is already gone are dropped along with `item`.
  std::erase_if(_items3DList, [item](const engine::Handle<BaseSoundItem>& known) { return known.Get() == item || !known; });
}

std::size_t SoundsController::Playing3DCount() const {
  // Empty handles are skipped here, though Sound3DCount still counts them until the next 3-D play
  // or removal clears them.
  return static_cast<std::size_t>(std::count_if(_items3DList.begin(), _items3DList.end(),
                                                [](const engine::Handle<BaseSoundItem>& item) { return item && item->IsPlaying(); }));
}

}  // namespace org::vandrel::framework::services::sound
