#include "engine/audio/headless_audio_device.h"

#include <cmath>

namespace engine::audio {

VoiceId HeadlessAudioDevice::Play(const VoiceSettings& settings) {
  if (!settings.clip) return {};
  const std::uint32_t id = _nextId++;
  _voices[id] = Voice{settings, 0};
  ++_started;
  _lastStarted = settings;
  return VoiceId{id};
}

void HeadlessAudioDevice::Change(VoiceId voice, const VoiceSettings& settings) {
  auto found = _voices.find(voice.value);
  if (found == _voices.end()) return;
  // The clip is fixed for the life of a voice; a new clip is a new Play.
  AudioClipPtr clip = found->second.settings.clip;
  found->second.settings = settings;
  found->second.settings.clip = std::move(clip);
}

void HeadlessAudioDevice::Stop(VoiceId voice) { _voices.erase(voice.value); }

bool HeadlessAudioDevice::IsPlaying(VoiceId voice) const { return _voices.count(voice.value) != 0; }

float HeadlessAudioDevice::PlaybackTime(VoiceId voice) const {
  const Voice* found = FindVoice(voice);
  return found ? found->time : 0;
}

void HeadlessAudioDevice::Advance(float seconds) {
  if (!(seconds > 0)) return;
  for (auto it = _voices.begin(); it != _voices.end();) {
    Voice& voice = it->second;
    const float length = voice.settings.clip->length;
    voice.time += seconds * std::fabs(voice.settings.pitch);
    if (voice.time < length) {
      ++it;
    } else if (voice.settings.loop && length > 0) {
      voice.time = std::fmod(voice.time, length);
      ++it;
    } else {
      it = _voices.erase(it);
    }
  }
}

const HeadlessAudioDevice::Voice* HeadlessAudioDevice::FindVoice(VoiceId voice) const {
  auto found = _voices.find(voice.value);
  return found == _voices.end() ? nullptr : &found->second;
}

}  // namespace engine::audio
