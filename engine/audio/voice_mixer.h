#pragma once
// The mixing core: a fixed set of voice slots summed into interleaved stereo floats. It runs on
// the audio thread (or inline, headless) and never allocates or locks: orders come in through one
// ring and the ids of voices that ended go back through another. Each START gets exactly one
// ENDED back, so the sender knows when a clip is no longer read and may be freed.

#include <array>
#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/audio/spsc_queue.h"

namespace engine::audio {

// What the game thread resolved for one voice: its speed through the clip and its final gain on
// each channel (volume, group level and position already applied).
struct VoiceParams {
  float pitch = 1;  // playback speed, not below 0
  float gainLeft = 1;
  float gainRight = 1;
  bool loop = false;
  std::uint8_t group = 0;  // index for the per-group meters; 0 is the master output
};

struct MixCommand {
  enum class Kind : std::uint8_t { START, CHANGE, STOP };
  Kind kind = Kind::STOP;
  std::uint32_t voice = 0;
  const AudioClip* clip = nullptr;  // START only; kept alive by the sender until ENDED
  VoiceParams params;
};

class VoiceMixer {
 public:
  static constexpr int MAX_VOICES = 32;
  static constexpr int MAX_GROUPS = 16;
  using Commands = SpscQueue<MixCommand, 1024>;
  using Ended = SpscQueue<std::uint32_t, 1024>;

  explicit VoiceMixer(int outputRate) : _outputRate(outputRate > 0 ? outputRate : 48000) {}

  int OutputRate() const { return _outputRate; }
  // Applies the waiting commands, then writes `frames` stereo frames (left, right) to `out`.
  void Render(Commands& commands, Ended& ended, float* out, int frames);

  // Highest absolute sample per output channel and per group since the last ResetMeters; read
  // them on the thread that renders.
  float ChannelPeak(int channel) const { return channel == 0 || channel == 1 ? _channelPeak[channel] : 0; }
  float GroupPeak(int group) const { return group >= 0 && group < MAX_GROUPS ? _groupPeak[group] : 0; }
  void ResetMeters();
  int ActiveVoices() const;

 private:
  struct Slot {
    std::uint32_t voice = 0;  // 0 when free
    const AudioClip* clip = nullptr;
    double position = 0;  // in clip frames
    double step = 0;      // clip frames per output frame
    std::size_t frames = 0;
    VoiceParams params;
    float gainLeft = 0, gainRight = 0;  // what was heard last, ramped towards params
    std::uint64_t started = 0;
    bool heard = false;  // mixed at least once: before that, new gains apply at once
  };

  void Apply(const MixCommand& command, Ended& ended);
  void Start(const MixCommand& command, Ended& ended);
  Slot* Find(std::uint32_t voice);
  Slot& Victim();
  std::size_t Frames(const AudioClip& clip) const;
  double Step(const AudioClip& clip, float pitch) const;
  // False once the voice reached its end.
  bool MixSlot(Slot& slot, float* out, int frames);
  void NotePeak(int group, float peak);
  // Sends the voice's ENDED, or keeps it for the next render when the ring is full.
  void Release(std::uint32_t voice, Ended& ended);

  int _outputRate;
  std::array<Slot, MAX_VOICES> _slots{};
  std::uint64_t _startCount = 0;
  std::array<float, 2> _channelPeak{};
  std::array<float, MAX_GROUPS> _groupPeak{};
  // Ids that ended while the ENDED ring was full, sent first at the next render; no command is
  // applied while any wait, which bounds them to one per command and one per slot.
  std::array<std::uint32_t, MAX_VOICES + 1> _overflow{};
  int _overflowCount = 0;
};

}  // namespace engine::audio
