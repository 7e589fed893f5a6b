#pragma once
// The game-thread half of every device that mixes: it keeps the voices sources asked for, resolves
// each one's gains (volume, group level, distance and pan) and sends them to a VoiceMixer through a
// lock-free ring. Render, the other half, may run on an audio callback thread: it takes no lock and
// allocates nothing, so the game thread never waits on the sound card nor the other way round.
// Clips stay alive here until the mixer reports their voice ended.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/voice_mixer.h"

namespace engine::audio {

class MixingAudioDevice : public AudioDevice {
 public:
  struct Voice {
    VoiceSettings settings;
    float time = 0;     // seconds into the clip, as the game thread reckons it
    VoiceParams sent;   // what the mixer was last told for it
  };
  // The playing voices with their ids, in the order they started.
  using VoiceList = std::vector<std::pair<std::uint32_t, Voice>>;

  explicit MixingAudioDevice(int outputRate = 48000);

  VoiceId Play(const VoiceSettings& settings) override;
  void Change(VoiceId voice, const VoiceSettings& settings) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  float PlaybackTime(VoiceId voice) const override;
  void Advance(float seconds) override;
  void Listen(const AudioMixer& mixer, const Listener& listener) override;

  // From one thread at a time (the audio callback): writes `frames` stereo frames to `out`.
  void Render(float* out, int frames);
  int OutputRate() const { return _mixer.OutputRate(); }

  // The playing voice, or null.
  const Voice* FindVoice(VoiceId voice) const;
  const VoiceList& Voices() const { return _voices; }
  std::size_t PlayingCount() const { return _voices.size(); }
  // Every Play that started a voice, since the device was made.
  int StartedCount() const { return _started; }
  // The settings of the last voice started (null clip before any).
  const VoiceSettings& LastStarted() const { return _lastStarted; }

 protected:
  // Forgets voices the mixer finished and frees the clips it no longer reads.
  void CollectEnded();
  // Moves each voice's reckoned time on by `seconds` at its pitch.
  void KeepTime(float seconds);
  // Sends the gains that changed since the last call (levels and places move every frame).
  void SendChanges();
  // The meters' index of a group name (0, the master's, once the table is full).
  int GroupIndex(const std::string& group);
  const std::vector<std::string>& Groups() const { return _groups; }
  const VoiceMixer& Mixer() const { return _mixer; }
  VoiceMixer& Mixer() { return _mixer; }

 private:
  struct HeldClip {
    std::uint32_t voice = 0;
    AudioClipPtr clip;
  };

  VoiceParams Resolve(const VoiceSettings& settings);
  void Send(const MixCommand& command);
  Voice* Find(std::uint32_t voice);
  // False when no such voice plays.
  bool Forget(std::uint32_t voice);

  VoiceMixer _mixer;
  std::unique_ptr<VoiceMixer::Commands> _commands = std::make_unique<VoiceMixer::Commands>();
  std::unique_ptr<VoiceMixer::Ended> _ended = std::make_unique<VoiceMixer::Ended>();
  // Commands that found the ring full, sent in order before any newer one.
  std::vector<MixCommand> _backlog;

  // Flat lists that keep their storage: starting and ending voices allocates nothing once warm.
  VoiceList _voices;
  std::vector<HeldClip> _clips;  // every clip the mixer may still read, by voice
  std::vector<std::string> _groups{""};
  const AudioMixer* _levels = nullptr;
  Listener _listener;
  std::uint32_t _nextId = 1;
  int _started = 0;
  VoiceSettings _lastStarted;
};

}  // namespace engine::audio
