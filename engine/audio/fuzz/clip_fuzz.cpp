// Feeds arbitrary bytes to the clip decoder. Beyond not crashing: an accepted clip is mono or
// stereo, holds whole frames within the length limit, and its samples are finite and in range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/audio/audio_clip_loader.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace engine::audio;
  engine::Result<AudioClip> clip = DecodeAudioClip(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  if (!clip) {
    Check(!clip.Error().empty());
    return 0;
  }
  Check(clip->channels == 1 || clip->channels == 2);
  Check(clip->sampleRate > 0 && !clip->samples.empty() && clip->samples.size() % static_cast<std::size_t>(clip->channels) == 0);
  Check(clip->FrameCount() <= static_cast<std::size_t>(MAX_CLIP_SECONDS) * static_cast<std::size_t>(clip->sampleRate));
  Check(clip->length > 0);
  for (float sample : clip->samples) Check(std::isfinite(sample) && sample >= -1 && sample <= 1);
  return 0;
}
