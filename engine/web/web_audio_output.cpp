#include "engine/web/web_audio_output.h"

#include <emscripten.h>

namespace {

// About 0.68 s at 48 kHz: room for the longest lead plus one callback.
constexpr int RING_FRAMES = 32768;

}  // namespace

// A script processor rather than an audio worklet: the ring is filled on the main thread, where
// the processor's callback also runs, so nothing crosses threads and no module file is fetched.
EM_JS(int, corvath_audio_install, (int rate, int ringFrames), {
  var Context = typeof window !== 'undefined' && (window.AudioContext || window.webkitAudioContext);
  if (!Context || typeof document === 'undefined') return 0;
  // `played` counts the frames the callback took from the ring, for tests.
  var audio = {context: null, ring: new Float32Array(2 * ringFrames), read: 0, count: 0, played: 0, unlocked: false};
  audio.playing = function() {
    return !!audio.context && audio.context.state === 'running' && !document.hidden;
  };
  audio.state = function() { return audio.context ? audio.context.state : 'suspended'; };
  function feed(event) {
    var left = event.outputBuffer.getChannelData(0), right = event.outputBuffer.getChannelData(1);
    var capacity = audio.ring.length / 2;
    for (var i = 0; i < left.length; ++i) {
      if (audio.count > 0) {
        left[i] = audio.ring[2 * audio.read];
        right[i] = audio.ring[2 * audio.read + 1];
        audio.read = (audio.read + 1) % capacity;
        --audio.count;
        ++audio.played;
      } else {
        left[i] = right[i] = 0;
      }
    }
  }
  function unlock() {
    try {
      if (!audio.context) {
        audio.context = new Context({sampleRate: rate});
        var node = audio.context.createScriptProcessor(1024, 1, 2);
        node.onaudioprocess = feed;
        node.connect(audio.context.destination);
        audio.node = node;
      }
      if (audio.context.state !== 'running' && !document.hidden) audio.context.resume();
      audio.unlocked = true;
    } catch (e) {
      console.warn('corvath: no sound (' + e + ')');
    }
  }
  // Only some events count as a gesture (a touch's end, not its start), so listen to all of them.
  ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'keydown'].forEach(function(kind) {
    window.addEventListener(kind, function() { if (!audio.playing()) unlock(); }, {capture: true, passive: true});
  });
  document.addEventListener('visibilitychange', function() {
    if (!audio.context) return;
    // What was queued is stale by the time the page is back.
    audio.count = 0;
    if (document.hidden) audio.context.suspend();
    else if (audio.unlocked) audio.context.resume();
  });
  Module.corvathAudio = audio;
  return 1;
});

EM_JS(int, corvath_audio_queued, (), {
  var audio = Module.corvathAudio;
  return audio && audio.playing() ? audio.count : 0;
});

EM_JS(int, corvath_audio_playing, (), {
  return Module.corvathAudio && Module.corvathAudio.playing() ? 1 : 0;
});

// Appends `frames` interleaved stereo frames to the ring (what does not fit is dropped).
EM_JS(void, corvath_audio_push, (const float* samples, int frames), {
  var audio = Module.corvathAudio;
  var capacity = audio.ring.length / 2;
  frames = Math.min(frames, capacity - audio.count);
  var source = HEAPF32.subarray(samples >> 2, (samples >> 2) + 2 * frames);
  var write = (audio.read + audio.count) % capacity;
  var first = Math.min(frames, capacity - write);
  audio.ring.set(source.subarray(0, 2 * first), 2 * write);
  audio.ring.set(source.subarray(2 * first), 0);
  audio.count += frames;
});

namespace engine::web {

std::unique_ptr<WebAudioOutput> WebAudioOutput::Open() {
  if (!corvath_audio_install(OUTPUT_RATE, RING_FRAMES)) return nullptr;
  return std::unique_ptr<WebAudioOutput>(new WebAudioOutput());
}

WebAudioOutput::WebAudioOutput()
    : MixingAudioDevice(OUTPUT_RATE), _feed(OUTPUT_RATE, RING_FRAMES), _buffer(2 * RING_FRAMES) {}

void WebAudioOutput::Advance(float seconds) {
  MixingAudioDevice::Advance(seconds);
  const bool playing = corvath_audio_playing() != 0;
  const int frames = _feed.Next(seconds, corvath_audio_queued(), playing);
  // Orders sent without frames to mix still take effect, so a stopped voice ends.
  Render(_buffer.data(), frames);
  if (playing && frames > 0) corvath_audio_push(_buffer.data(), frames);
}

}  // namespace engine::web
