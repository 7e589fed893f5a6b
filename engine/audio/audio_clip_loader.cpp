/*
 * Decoding happens in one place, Decode, which checks the comment header, opens the stream in
 * memory, checks its shape and then gathers samples frame by frame until the stream ends.
 * DecodeAudioClip and ReadAudioClip wrap it and put a name or path in front of its error.
 * LoadAudioClip goes through ReadAudioClip and turns a failure into a log line and a silent clip.
 * No state is kept between calls, so loading the same path twice decodes it twice.
 */
#include "engine/audio/audio_clip_loader.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/ogg_headers.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/file_io.h"

#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#include <stb/stb_vorbis.h>

namespace engine::audio {

namespace {

constexpr int MIN_RATE = 4000, MAX_RATE = 192000;
// The decoder's own tables come from this arena, not the heap: a header that claims huge tables
// or comments fails at once instead of allocating and looping for minutes. Real files need a few
// hundred kilobytes.
constexpr int DECODER_ARENA_BYTES = 4 << 20;

struct CloseVorbis {
  void operator()(stb_vorbis* vorbis) const { stb_vorbis_close(vorbis); }
};

// Failures say only what is wrong; the callers say with what.
Result<AudioClip> Decode(std::string_view bytes, const std::string& name) {
  // The decoder takes the size as an int, so the upper bound keeps the cast below from
  // overflowing.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return Failure{"not an Ogg Vorbis file"};
  if (std::string why = CheckCommentHeader(bytes); !why.empty()) return Failure{"not a usable Ogg Vorbis file (" + why + ")"};
  int error = 0;
  // Declared before the decoder handle so that it is destroyed after it: closing the stream still
  // touches memory in this arena.
  std::vector<char> arena(DECODER_ARENA_BYTES);
  const stb_vorbis_alloc alloc{arena.data(), DECODER_ARENA_BYTES};
  std::unique_ptr<stb_vorbis, CloseVorbis> vorbis(
      stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()), &error, &alloc));
  if (!vorbis) return Failure{"not an Ogg Vorbis file (decoder error " + std::to_string(error) + ")"};
  const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
  if (info.channels < 1 || info.channels > 2) return Failure{std::to_string(info.channels) + " channels (mono or stereo only)"};
  if (info.sample_rate < MIN_RATE || info.sample_rate > MAX_RATE)
    return Failure{"unusable sample rate " + std::to_string(info.sample_rate)};

  AudioClip clip{.name = name, .channels = info.channels, .sampleRate = static_cast<int>(info.sample_rate)};
  // The limit is in frames, not samples, so stereo gets the same duration as mono: 600 s at 44100
  // Hz is 26,460,000 frames.
  const std::size_t maxFrames = static_cast<std::size_t>(MAX_CLIP_SECONDS) * info.sample_rate;
  for (;;) {
    int channels = 0;
    float** output = nullptr;
    const int frames = stb_vorbis_get_frame_float(vorbis.get(), &channels, &output);
    if (frames <= 0) break;
    // A stream whose later pages change shape is broken.
    if (channels != info.channels) return Failure{"channel count changes within the file"};
    // Tested before the block is appended, so the clip never grows past the limit, even briefly.
    if (clip.FrameCount() + static_cast<std::size_t>(frames) > maxFrames)
      return Failure{"longer than " + std::to_string(MAX_CLIP_SECONDS) + " seconds"};
    for (int i = 0; i < frames; ++i)
      for (int c = 0; c < channels; ++c) {
        // The decoder gives one array per channel; walking channels inside frames interleaves them
        // as left, right, left, right.
        const float sample = output[c][i];
        // std::clamp would let NaN through, so non-finite samples become silence first.
        clip.samples.push_back(std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f);
      }
  }
  if (clip.samples.empty()) return Failure{"no sound in the file"};
  // 22050 frames at 44100 Hz give 0.5 s. The sample check above ensures the length is above zero.
  clip.length = static_cast<float>(static_cast<double>(clip.FrameCount()) / clip.sampleRate);
  return clip;
}

}  // namespace

Result<AudioClip> DecodeAudioClip(std::string_view bytes, const std::string& name) {
  Result<AudioClip> clip = Decode(bytes, name);
  if (!clip) return Failure{name + ": " + clip.Error()};
  return clip;
}

Result<AudioClipPtr> ReadAudioClip(const std::filesystem::path& file) {
  Result<std::string> bytes = ReadFile(file);
  if (!bytes) return Failure{bytes.Error()};
  // Calls Decode rather than DecodeAudioClip, so the error starts with the full path instead of
  // the stem.
  Result<AudioClip> clip = Decode(*bytes, file.stem().string());
  if (!clip) return Failure{file.string() + ": " + clip.Error()};
  return AudioClipPtr(std::make_shared<const AudioClip>(std::move(clip.Value())));
}

AudioClipPtr LoadAudioClip(const std::string& path) {
  Engine& engine = Engine::Current();
  Result<AudioClipPtr> clip = ReadAudioClip(engine.GetAssets().PathOf(path));
  if (clip) return *clip;
  engine.Log().Error("LoadAudioClip: " + clip.Error());
  return MakeAudioClip(std::filesystem::path(path).stem().string(), 0);
}

}  // namespace engine::audio
