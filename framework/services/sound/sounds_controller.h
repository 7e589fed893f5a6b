#pragma once
// The run's sound controller: one for the whole run (a later copy destroys its object), it keeps
// the player's sound and music switches ("SoundEnabled", "MusicEnabled"), mutes and unmutes the
// mixer's music, UI and game groups through their exposed parameters, and plays registered sounds
// by id: in 2-D on reusable players under itself, in 3-D on players attached to a node, and one
// music track on its own player. Which of UI and game is heard is the state group the screens set
// with ChangeSoundsState. Players take no sound of their own: a muted group plays at -80 dB.
//
// On creation it installs its mixer as the run's (engine::audio::Audio::Mixer()).

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "framework/services/sound/audio_group.h"
#include "framework/services/sound/base_sound_item.h"
#include "framework/services/sound/sound_data.h"

namespace org::vandrel::framework::services::sound {

// The sounds the controller registers.
struct SoundAssetData {
  std::vector<SoundData> sounds;
};

// Templates of the players: an AudioSource and a Sound2DItem (Sound3DItem) on the root.
inline constexpr const char* SOUND_2D_ITEM_TEMPLATE = "Sound2DItem";
inline constexpr const char* SOUND_3D_ITEM_TEMPLATE = "Sound3DItem";

class SoundsController : public engine::Component {
 public:
  static constexpr float VOLUME_MIN = -80.0f;
  static constexpr float VOLUME_MAX = 0.0f;
  static constexpr const char* SOUND_SAVE_KEY = "SoundEnabled";
  static constexpr const char* MUSIC_SAVE_KEY = "MusicEnabled";
  static constexpr const char* MUSIC_VOLUME_KEY = "musicVolume";
  static constexpr const char* GAME_VOLUME_KEY = "gameVolume";
  static constexpr const char* UI_VOLUME_KEY = "uiVolume";

  struct Def {
    std::shared_ptr<const SoundAssetData> soundAssetData;  // null: reported at start
    std::string sound2DItemPrefab = SOUND_2D_ITEM_TEMPLATE;
    std::string sound3DItemPrefab = SOUND_3D_ITEM_TEMPLATE;
    // Its groups are the ones named below; its parameters the three volume keys.
    engine::audio::AudioMixer audioMixer{{{"Music", MUSIC_VOLUME_KEY}, {"UI", UI_VOLUME_KEY}, {"Game", GAME_VOLUME_KEY}}};
    std::string musicAudioMixerGroup = "Music";
    std::string uiAudioMixerGroup = "UI";
    std::string gameAudioMixerGroup = "Game";
  };

  SoundsController() = default;
  explicit SoundsController(Def def) : _def(std::move(def)) {}

  // The controller; null before one is created.
  static SoundsController* Instance() { return _instance.Get(); }

  bool IsMusicEnabled() const { return _isMusicEnabled; }
  bool IsSoundEnabled() const { return _isSoundEnabled; }
  // Nothing when `value` is the current switch; otherwise switch, store if `needSave`, set levels.
  void SetMusicEnabled(bool value, bool needSave);
  void SetSoundEnabled(bool value, bool needSave);
  // UI or GAME becomes the audible one of the two; remembered while sound is off.
  void ChangeSoundsState(AudioGroup stateGroup);

  // Reported, playing nothing, for an empty or unregistered id.
  void PlaySound2D(const std::string& id, AudioGroup group);
  void PlaySound3D(const std::string& id, AudioGroup group, engine::GameObject& parent);
  // A track already playing goes on, whatever `id` asks for.
  void PlayMusic(const std::string& id);
  void Remove3DSound(BaseSoundItem* item);

  // The 3-D players that exist and those of them playing now: callers cap busy sounds with it.
  std::size_t Sound3DCount() const { return _items3DList.size(); }
  std::size_t Playing3DCount() const;
  std::size_t Sound2DCount() const { return _items2DList.size(); }
  AudioGroup SoundStateGroup() const { return _soundStateGroup; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  float GetVolume(const std::string& name) const;
  std::string GetGroup(AudioGroup group) const;
  BaseSoundItem* GetFreeAudioSource(std::vector<engine::Handle<BaseSoundItem>>& list, const std::string& prefab);
  const SoundData* Find(const std::string& id) const;
  void SetVolume(const std::string& name, float endValue);

  static engine::Handle<SoundsController> _instance;

  Def _def;
  AudioGroup _soundStateGroup = AudioGroup::MUSIC;
  bool _isMusicEnabled = true;
  bool _isSoundEnabled = true;
  std::map<std::string, SoundData> _soundsMap;
  std::vector<engine::Handle<BaseSoundItem>> _items2DList;
  std::vector<engine::Handle<BaseSoundItem>> _items3DList;
  engine::Handle<Sound2DItem> _musicItem;
};

}  // namespace org::vandrel::framework::services::sound
