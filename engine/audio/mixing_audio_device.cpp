/*
 * Keeps the game thread's voice list and resolves each voice's settings into gains, pitch and
 * group index for the mixer. Play, Change and Stop queue commands through Send, which uses the
 * ring or, once that is full, the backlog; Render drains the ring and returns finished ids through
 * a second one. Advance reads those ids, moves the clocks, then sends what the listener or group
 * levels changed. Commands carry raw clip pointers, so _clips owns the clips until their ids come
 * back.
 */
#include "engine/audio/mixing_audio_device.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_mixer.h"

namespace engine::audio {

namespace {

// A mixer that stopped taking orders must not grow the backlog without end: past this, new
// voices and changes are dropped (stops are always kept).
constexpr std::size_t MAX_BACKLOG = 4096;
constexpr float MAX_PITCH = 16;

float Finite(float value, float otherwise) { return std::isfinite(value) ? value : otherwise; }

// Compares exactly: equal settings resolve to equal numbers. A NaN would differ from itself and be
// resent on every Advance, so Resolve passes volume, blend and pitch through Finite.
bool SameParams(const VoiceParams& a, const VoiceParams& b) {
  return a.pitch == b.pitch && a.gainLeft == b.gainLeft && a.gainRight == b.gainRight && a.loop == b.loop && a.group == b.group;
}

}  // namespace

MixingAudioDevice::MixingAudioDevice(int outputRate) : _mixer(outputRate) {
  // Room for every voice the mixer holds and as many more on their way to it.
  _voices.reserve(2 * VoiceMixer::MAX_VOICES);
  _clips.reserve(2 * VoiceMixer::MAX_VOICES);
}

VoiceId MixingAudioDevice::Play(const VoiceSettings& settings) {
  if (!settings.clip) return {};
  // Checked before the voice is listed: Send drops a START at this limit, which would leave a
  // voice here that the mixer never hears of and never reports as ended.
  if (_backlog.size() >= MAX_BACKLOG) return {};
  const std::uint32_t id = _nextId++;
  if (_nextId == 0) _nextId = 1;  // 0 is "none"
  const VoiceParams params = Resolve(settings);
  _voices.emplace_back(id, Voice{.settings = settings, .time = 0, .sent = params});
  _clips.push_back({.voice = id, .clip = settings.clip});
  ++_started;
  _lastStarted = settings;
  Send({.kind = MixCommand::Kind::START, .voice = id, .clip = settings.clip.get(), .params = params});
  return VoiceId{id};
}

void MixingAudioDevice::Change(VoiceId voice, const VoiceSettings& settings) {
  Voice* found = Find(voice.value);
  if (!found) return;
  // The clip is fixed for the life of a voice; a new clip is a new Play.
  AudioClipPtr clip = std::move(found->settings.clip);
  found->settings = settings;
  found->settings.clip = std::move(clip);
  const VoiceParams params = Resolve(found->settings);
  VoiceParams& sent = found->sent;
  if (SameParams(params, sent)) return;
  sent = params;
  Send({.kind = MixCommand::Kind::CHANGE, .voice = voice.value, .params = params});
}

void MixingAudioDevice::Stop(VoiceId voice) {
  // A second Stop, or one for a voice already ended, finds nothing to forget and sends no command.
  if (!Forget(voice.value)) return;
  // The clip stays in _clips until the mixer confirms.
  Send({.kind = MixCommand::Kind::STOP, .voice = voice.value});
}

bool MixingAudioDevice::IsPlaying(VoiceId voice) const { return FindVoice(voice) != nullptr; }

float MixingAudioDevice::PlaybackTime(VoiceId voice) const {
  const Voice* found = FindVoice(voice);
  return found ? found->time : 0;
}

void MixingAudioDevice::Advance(float seconds) {
  CollectEnded();
  KeepTime(seconds);
  SendChanges();
}

void MixingAudioDevice::Listen(const AudioMixer& mixer, const Listener& listener) {
  // Keeps the address, so the mixer must stay alive until another Listen replaces it. Before the
  // first call the group gain counts as 1.
  _levels = &mixer;
  _listener = listener;
}

void MixingAudioDevice::Render(float* out, int frames) { _mixer.Render(*_commands, *_ended, out, frames); }

const MixingAudioDevice::Voice* MixingAudioDevice::FindVoice(VoiceId voice) const {
  for (const auto& [id, playing] : _voices)
    if (id == voice.value) return &playing;
  return nullptr;
}

MixingAudioDevice::Voice* MixingAudioDevice::Find(std::uint32_t voice) {
  return const_cast<Voice*>(FindVoice(VoiceId{voice}));
}

bool MixingAudioDevice::Forget(std::uint32_t voice) {
  return std::erase_if(_voices, [voice](const auto& playing) { return playing.first == voice; }) != 0;
}

void MixingAudioDevice::CollectEnded() {
  std::uint32_t id = 0;
  while (_ended->Pop(id)) {
    // Ids come back for stopped voices too. Those have already left _voices, so Forget finds
    // nothing and just the clip is let go, here on the game thread.
    std::erase_if(_clips, [id](const HeldClip& held) { return held.voice == id; });
    Forget(id);
  }
}

void MixingAudioDevice::KeepTime(float seconds) {
  if (!(seconds > 0)) return;
  for (auto& [id, voice] : _voices) {
    const float length = voice.settings.clip->length;
    // Half a second at pitch 2 adds 1 s. From 0 on a 0.8 s clip, a loop wraps to 0.2 and a
    // one-shot rests at 0.8.
    voice.time += seconds * std::fabs(voice.settings.pitch);
    if (voice.time < length) continue;
    // The mixer decides when a voice ends; until it says so, the time rests at the end.
    voice.time = voice.settings.loop && length > 0 ? std::fmod(voice.time, length) : length;
  }
}

void MixingAudioDevice::SendChanges() {
  std::size_t sent = 0;
  while (sent < _backlog.size() && _commands->Push(_backlog[sent])) ++sent;
  _backlog.erase(_backlog.begin(), _backlog.begin() + static_cast<std::ptrdiff_t>(sent));

  for (auto& [id, voice] : _voices) {
    const VoiceParams params = Resolve(voice.settings);
    VoiceParams& last = voice.sent;
    if (SameParams(params, last)) continue;
    last = params;
    Send({.kind = MixCommand::Kind::CHANGE, .voice = id, .params = params});
  }
}

// Names are not removed, so an index already sent to the mixer keeps its meaning.
int MixingAudioDevice::GroupIndex(const std::string& group) {
  auto found = std::find(_groups.begin(), _groups.end(), group);
  if (found != _groups.end()) return static_cast<int>(found - _groups.begin());
  if (_groups.size() >= VoiceMixer::MAX_GROUPS) return 0;
  _groups.push_back(group);
  return static_cast<int>(_groups.size()) - 1;
}

VoiceParams MixingAudioDevice::Resolve(const VoiceSettings& settings) {
  const float level = std::clamp(Finite(settings.volume, 0), 0.0f, 1.0f) * (_levels ? _levels->GroupGain(settings.outputGroup) : 1);
  StereoGains gains;
  const float blend = std::clamp(Finite(settings.spatialBlend, 0), 0.0f, 1.0f);
  if (blend > 0) {
    const StereoGains spatial = SpatialGains(settings.position, settings.minDistance, settings.maxDistance, _listener);
    // At blend 0.5 a spatial gain of 0.2 gives 0.5 + 0.5 * 0.2 = 0.6.
    gains = {1 - blend + blend * spatial.left, 1 - blend + blend * spatial.right};
  }
  // The sign of the pitch is dropped: -2 plays forwards at double speed.
  return {.pitch = std::min(std::fabs(Finite(settings.pitch, 1)), MAX_PITCH),
          .gainLeft = level * gains.left,
          .gainRight = level * gains.right,
          .loop = settings.loop,
          .group = static_cast<std::uint8_t>(GroupIndex(settings.outputGroup))};
}

void MixingAudioDevice::Send(const MixCommand& command) {
  // A newer command must not pass waiting ones: a STOP that overtook its START would find no
  // voice, and the START would then play on.
  if (_backlog.empty() && _commands->Push(command)) return;
  if (command.kind != MixCommand::Kind::STOP && _backlog.size() >= MAX_BACKLOG) return;
  _backlog.push_back(command);
}

}  // namespace engine::audio
