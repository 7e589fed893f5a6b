/*
 * Mixes the voices in a fixed set of slots into interleaved stereo. Render first delivers ended
 * ids that found the ring full, then applies waiting commands, then lets MixSlot add each voice to
 * the output, and last meters and clips the sum. A voice that ends, is stopped, is pushed out or
 * cannot start goes through Release, since the game thread frees its clip on that report. Clips
 * are read through raw pointers, so a slot must not be used once its voice is reported.
 */
#include "engine/audio/voice_mixer.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace engine::audio {

namespace {

float Loudness(const VoiceParams& params) { return std::max(params.gainLeft, params.gainRight); }

// Victims go first in this order: one-shots before loops, quieter before louder, older before newer.
std::tuple<bool, float, std::uint64_t> DropOrder(const VoiceParams& params, std::uint64_t started) {
  // Tuples compare from the left and false sorts before true: a one-shot at 0.9 goes before a loop
  // at 0.1.
  return {params.loop, Loudness(params), started};
}

}  // namespace

void VoiceMixer::Render(Commands& commands, Ended& ended, float* out, int frames) {
  // Retries in order and closes the gaps in place. `waiting` never passes `i`, so no unread id is
  // overwritten.
  int waiting = 0;
  for (int i = 0; i < _overflowCount; ++i)
    if (!ended.Push(_overflow[i])) _overflow[waiting++] = _overflow[i];
  _overflowCount = waiting;

  // Commands wait while an ended id is undelivered. As one command releases at most one voice, the
  // overflow gains at most one id here before the slots add theirs.
  MixCommand command;
  while (_overflowCount == 0 && commands.Pop(command)) Apply(command, ended);

  // Commands are applied even when there is nothing to write, so stops and starts still get
  // through.
  if (frames <= 0 || !out) return;
  // MixSlot adds to the buffer, so it must start at zero.
  std::fill(out, out + 2 * static_cast<std::size_t>(frames), 0.0f);
  for (Slot& slot : _slots) {
    if (!slot.voice || MixSlot(slot, out, frames)) continue;
    Release(slot.voice, ended);
    slot = Slot{};
  }
  for (int i = 0; i < 2 * frames; ++i) {
    float& sample = out[i];
    // Measured before the clamp, so a peak above 1 shows how far the sum went over. Even samples
    // are left, odd ones right.
    _channelPeak[i & 1] = std::max(_channelPeak[i & 1], std::fabs(sample));
    sample = std::clamp(sample, -1.0f, 1.0f);
  }
}

void VoiceMixer::Apply(const MixCommand& command, Ended& ended) {
  if (command.kind == MixCommand::Kind::START) {
    Start(command, ended);
    return;
  }
  // 0 would find a free slot.
  Slot* slot = command.voice != 0 ? Find(command.voice) : nullptr;
  // The voice may have ended or been pushed out while the command was on its way; its id is
  // already reported.
  if (!slot) return;
  if (command.kind == MixCommand::Kind::STOP) {
    Release(slot->voice, ended);
    *slot = Slot{};
    return;
  }
  slot->params = command.params;
  slot->step = Step(*slot->clip, command.params.pitch);
  // A voice not yet mixed takes the new gains at once; a heard one keeps its old gains as the
  // start of the next block's glide.
  if (!slot->heard) {
    slot->gainLeft = command.params.gainLeft;
    slot->gainRight = command.params.gainRight;
  }
}

void VoiceMixer::Start(const MixCommand& command, Ended& ended) {
  const AudioClip* clip = command.clip;
  const std::size_t frames = clip ? Frames(*clip) : 0;
  if (frames == 0 || command.voice == 0) {
    // Reported as ended straight away, so the game thread forgets the voice and lets its clip go.
    Release(command.voice, ended);
    return;
  }
  const std::uint64_t started = ++_startCount;
  // Free slots hold voice 0.
  Slot* slot = Find(0);
  if (!slot) {
    // Against a quietest one-shot at 0.02, a one-shot at 0.01 is refused, while one at 0.02 gets
    // in because it is newer.
    slot = &Victim();
    // The newcomer itself goes when it ranks below every voice already playing.
    if (DropOrder(command.params, started) < DropOrder(slot->params, slot->started)) {
      Release(command.voice, ended);
      return;
    }
    Release(slot->voice, ended);
  }
  *slot = Slot{.voice = command.voice,
               .clip = clip,
               .position = 0,
               .step = Step(*clip, command.params.pitch),
               .frames = frames,
               .params = command.params,
               .gainLeft = command.params.gainLeft,
               .gainRight = command.params.gainRight,
               .started = started};
}

VoiceMixer::Slot* VoiceMixer::Find(std::uint32_t voice) {
  for (Slot& slot : _slots)
    if (slot.voice == voice) return &slot;
  return nullptr;
}

// Meant for when no slot is free: it ranks empty slots like any other.
VoiceMixer::Slot& VoiceMixer::Victim() {
  Slot* victim = &_slots[0];
  for (Slot& slot : _slots)
    if (DropOrder(slot.params, slot.started) < DropOrder(victim->params, victim->started)) victim = &slot;
  return *victim;
}

std::size_t VoiceMixer::Frames(const AudioClip& clip) const {
  if (clip.sampleRate > 0 && !clip.samples.empty()) return clip.FrameCount();
  // A clip without samples is silence of its length (at most a day) at the output rate.
  if (!(clip.length > 0)) return 0;
  // Computed in double: a day at 48000 Hz is 4,147,200,000 frames, more than a float or a 32-bit
  // int can hold exactly.
  return static_cast<std::size_t>(std::llround(std::min(static_cast<double>(clip.length), 86400.0) * _outputRate));
}

double VoiceMixer::Step(const AudioClip& clip, float pitch) const {
  const double rate = clip.sampleRate > 0 && !clip.samples.empty() ? clip.sampleRate : _outputRate;
  // Clip frames per output frame: a 24000 Hz clip on a 48000 Hz output moves 0.5 at pitch 1 and 1
  // at pitch 2. A negative pitch stands still.
  return std::max(0.0, static_cast<double>(pitch)) * rate / _outputRate;
}

// Returns false once a one-shot reaches its end; Render then releases the voice and empties the
// slot.
bool VoiceMixer::MixSlot(Slot& slot, float* out, int frames) {
  const AudioClip& clip = *slot.clip;
  const double length = static_cast<double>(slot.frames);
  const VoiceParams& params = slot.params;
  const float startLeft = slot.gainLeft, startRight = slot.gainRight;
  slot.gainLeft = params.gainLeft;
  slot.gainRight = params.gainRight;
  slot.heard = true;

  // Nothing to hear (no samples, or silent throughout this block): only time moves on.
  const bool silent = startLeft == 0 && startRight == 0 && params.gainLeft == 0 && params.gainRight == 0;
  if (silent || clip.samples.empty() || clip.sampleRate <= 0) {
    slot.position += slot.step * frames;
    if (slot.position < length) return true;
    if (!params.loop) return false;
    // Keeps the overshoot so the loop stays in time: position 2040 in 2000 frames becomes 40.
    slot.position = std::fmod(slot.position, length);
    return true;
  }

  const float* data = clip.samples.data();
  const std::size_t channels = clip.channels == 2 ? 2 : 1;
  const std::size_t last = slot.frames - 1;
  float peak = 0;
  // Gains glide across the block so changes do not click.
  const float slopeLeft = (params.gainLeft - startLeft) / frames, slopeRight = (params.gainRight - startRight) / frames;
  for (int i = 0; i < frames; ++i) {
    const std::size_t index = static_cast<std::size_t>(slot.position);
    // The last frame blends into the first when looping, which joins the seam; otherwise it blends
    // with itself, so nothing past the data is read.
    const std::size_t next = index < last ? index + 1 : (params.loop ? 0 : last);
    // Position 10.25 takes three quarters of frame 10 and one quarter of frame 11.
    const float t = static_cast<float>(slot.position - static_cast<double>(index));
    const float* a = data + index * channels;
    const float* b = data + next * channels;
    const float left = a[0] + (b[0] - a[0]) * t;
    const float right = channels == 2 ? a[1] + (b[1] - a[1]) * t : left;
    // With i + 1 the last frame lands on the target gain, where the next block starts.
    const float gainLeft = startLeft + slopeLeft * static_cast<float>(i + 1);
    const float gainRight = startRight + slopeRight * static_cast<float>(i + 1);
    out[2 * i] += left * gainLeft;
    out[2 * i + 1] += right * gainRight;
    peak = std::max({peak, std::fabs(left * gainLeft), std::fabs(right * gainRight)});

    slot.position += slot.step;
    // Checked after each step, so the index at the top of the loop stays inside the clip.
    if (slot.position >= length) {
      if (!params.loop) {
        // Noted before leaving, or the meter would miss the voice's final block.
        NotePeak(params.group, peak);
        return false;
      }
      slot.position = std::fmod(slot.position, length);
    }
  }
  NotePeak(params.group, peak);
  return true;
}

void VoiceMixer::NotePeak(int group, float peak) {
  if (group >= 0 && group < MAX_GROUPS) _groupPeak[group] = std::max(_groupPeak[group], peak);
}

void VoiceMixer::Release(std::uint32_t voice, Ended& ended) {
  if (voice == 0) return;
  // The ring is passed over while older ids wait, so ids are reported in the order they ended.
  if (_overflowCount == 0 && ended.Push(voice)) return;
  if (_overflowCount < static_cast<int>(_overflow.size())) _overflow[_overflowCount++] = voice;
}

// Peaks only rise between calls, so the time since the last reset is the span they measure.
void VoiceMixer::ResetMeters() {
  _channelPeak.fill(0);
  _groupPeak.fill(0);
}

int VoiceMixer::ActiveVoices() const {
  return static_cast<int>(std::count_if(_slots.begin(), _slots.end(), [](const Slot& slot) { return slot.voice != 0; }));
}

}  // namespace engine::audio
