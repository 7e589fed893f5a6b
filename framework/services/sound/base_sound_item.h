#pragma once
// The SoundsController's players. Each plays on the AudioSource of its own object, into a mixer
// group. 2-D players stay under the controller; a 3-D player goes under the node it is played at,
// follows it, and leaves the controller's list when it is destroyed (with that node, say).

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

struct SoundData;

namespace engine {
class GameObject;
}

namespace org::vandrel::framework::services::sound {

class BaseSoundItem : public engine::Component {
 public:
  // False without an audio source.
  bool IsPlaying() const;
  // Plays `data` from its beginning at its volume into the mixer group named `group` (empty: the
  // master output).
  virtual void Play(const SoundData& data, const std::string& group);

  // Finds the audio source on its own object.
  void Awake() override;

 protected:
  engine::Handle<engine::audio::AudioSource> _audioSource;
};

class Sound2DItem final : public BaseSoundItem {};

class Sound3DItem final : public BaseSoundItem {
 public:
  using BaseSoundItem::Play;
  // Plays, then goes under `parent` at its origin so the sound comes from it and follows it.
  void Play(const SoundData& data, const std::string& group, engine::GameObject& parent);

  void OnDestroy() override;
};

}  // namespace org::vandrel::framework::services::sound
