/*
 * Keeps the settings of one sound and the id of the voice playing it. Each setter that accepts its
 * value stores it and calls Push, which sends the whole set to the device if a voice was started;
 * otherwise the values wait for the next Play. The id stays set after a clip ends by itself, so
 * IsPlaying asks the device.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"

namespace engine::audio {

void AudioSource::SetVolume(float volume) {
  // NaN would pass through std::clamp, while infinities clamp to 0 or 1.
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

void AudioSource::SetSpatialBlend(float blend) {
  if (std::isnan(blend)) return;
  _spatialBlend = std::clamp(blend, 0.0f, 1.0f);
  Push();
}

void AudioSource::SetDistances(float minDistance, float maxDistance) {
  // Written as a negated condition so that NaN, which fails every comparison, is refused too.
  if (!(minDistance > 0 && minDistance <= maxDistance && std::isfinite(maxDistance))) return;
  _minDistance = minDistance;
  _maxDistance = maxDistance;
  Push();
}

void AudioSource::LateUpdate() {
  // Only 3-D voices need their position renewed each frame.
  if (_voice && _spatialBlend > 0) Push();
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
  // Settings are read at this moment, so a clip given through SetClip is first heard here.
  _voice = device.Play(Settings());
}

void AudioSource::Stop() {
  if (!_voice) return;
  // A source can be disabled or destroyed when no engine is current; then there is no device to
  // ask and only the id is dropped.
  if (Engine::HasCurrent()) Audio::Device().Stop(_voice);
  _voice = {};
}

bool AudioSource::IsPlaying() const { return _voice && Audio::Device().IsPlaying(_voice); }

float AudioSource::Time() const { return _voice ? Audio::Device().PlaybackTime(_voice) : 0; }

VoiceSettings AudioSource::Settings() const {
  return VoiceSettings{.clip = _clip,
                       .volume = _volume,
                       .pitch = _pitch,
                       .loop = _loop,
                       .outputGroup = _outputGroup,
                       .spatialBlend = _spatialBlend,
                       .position = GetTransform().Position(),
                       .minDistance = _minDistance,
                       .maxDistance = _maxDistance};
}

void AudioSource::Push() {
  if (_voice) Audio::Device().Change(_voice, Settings());
}

}  // namespace engine::audio
