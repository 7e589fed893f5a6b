#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"

namespace engine::audio {

void AudioSource::SetVolume(float volume) {
  if (std::isnan(volume)) return;
  _volume = std::clamp(volume, 0.0f, 1.0f);
  Push();
}

void AudioSource::SetPitch(float pitch) {
  if (!std::isfinite(pitch)) return;
  _pitch = std::clamp(pitch, -3.0f, 3.0f);
  Push();
}

void AudioSource::SetLoop(bool loop) {
  _loop = loop;
  Push();
}

void AudioSource::SetOutputGroup(std::string group) {
  _outputGroup = std::move(group);
  Push();
}

void AudioSource::Play() {
  if (!_clip) {
    GetEngine().Log().Warning("AudioSource.Play: no clip on " + Describe());
    return;
  }
  if (!IsActiveAndEnabled()) {
    GetEngine().Log().Warning("AudioSource.Play: cannot play a disabled source, " + Describe());
    return;
  }
  AudioDevice& device = Audio::Device();
  if (_voice) device.Stop(_voice);
  _voice = device.Play(Settings());
}

void AudioSource::Stop() {
  if (!_voice) return;
  if (Engine::HasCurrent()) Audio::Device().Stop(_voice);
  _voice = {};
}

bool AudioSource::IsPlaying() const { return _voice && Audio::Device().IsPlaying(_voice); }

float AudioSource::Time() const { return _voice ? Audio::Device().PlaybackTime(_voice) : 0; }

VoiceSettings AudioSource::Settings() const {
  return VoiceSettings{.clip = _clip, .volume = _volume, .pitch = _pitch, .loop = _loop, .outputGroup = _outputGroup};
}

void AudioSource::Push() {
  if (_voice) Audio::Device().Change(_voice, Settings());
}

}  // namespace engine::audio
