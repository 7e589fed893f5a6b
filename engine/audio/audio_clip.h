#pragma once
// A sound by name, with its length and, when it was decoded from a file, its samples: what a
// source plays. A clip without samples plays as silence for its length, so runs without sound
// files keep the same time.

#include <memory>
#include <string>
#include <vector>

namespace engine::audio {

struct AudioClip {
  std::string name;
  float length = 0;            // seconds at pitch 1
  std::vector<float> samples;  // interleaved by channel, -1..1; empty for a silent clip
  int channels = 1;            // 1 or 2
  int sampleRate = 0;          // frames per second of `samples`; 0 without samples

  std::size_t FrameCount() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

// Shared read-only by every source that plays it; null means "no clip".
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// A silent clip of `length` seconds.
inline AudioClipPtr MakeAudioClip(std::string name, float length) {
  return std::make_shared<const AudioClip>(AudioClip{std::move(name), length > 0 ? length : 0});
}

}  // namespace engine::audio
