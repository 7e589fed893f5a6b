#pragma once
// The narrow interface sources play through. A device plays voices: one clip each, started from its
// beginning, with the volume, pitch, looping, output group and place it was last given. One
// backend per file implements it (headless here; real output in a backend folder).

#include <cstdint>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/spatial_gains.h"
#include "engine/core/math.h"

namespace engine::audio {

// Identifies one started voice on its device; 0 is "none".
struct VoiceId {
  std::uint32_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(VoiceId, VoiceId) = default;
};

struct VoiceSettings {
  AudioClipPtr clip;
  float volume = 1;  // 0..1
  float pitch = 1;   // playback speed; 1 is the clip as recorded
  bool loop = false;
  std::string outputGroup;  // the mixer group the voice goes to; empty for the master output
  float spatialBlend = 0;   // 0 plays the same in both ears wherever it is; 1 is fully 3-D
  Vector3 position;         // in the world, for 3-D voices
  float minDistance = 1;    // full volume within this distance of the listener
  float maxDistance = 500;  // silent from here on
};

class AudioMixer;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Starts `settings.clip` from its beginning; the invalid id (nothing plays) without a clip.
  virtual VoiceId Play(const VoiceSettings& settings) = 0;
  // New volume, pitch, looping or group for a voice that plays on; unknown ids are ignored.
  virtual void Change(VoiceId voice, const VoiceSettings& settings) = 0;
  // Unknown or ended voices are ignored.
  virtual void Stop(VoiceId voice) = 0;
  // False once the voice was stopped or its clip ended without looping; false for unknown ids.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // Seconds into the clip; 0 for unknown or ended voices.
  virtual float PlaybackTime(VoiceId voice) const = 0;
  // The engine calls this once per frame with the frame's unscaled seconds; a device with a clock
  // of its own may use it only to reap voices that ended.
  virtual void Advance(float seconds) = 0;
  // The engine calls this before every Advance (and when the device is set) with the group levels
  // and where the listener is; the mixer outlives the device. Devices that mix nothing ignore it.
  virtual void Listen(const AudioMixer& /*mixer*/, const Listener& /*listener*/) {}
};

}  // namespace engine::audio
