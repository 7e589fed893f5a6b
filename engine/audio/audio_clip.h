#pragma once
// A sound by name, with its length: what a source plays. The device finds the sound's data by the
// name; the length is what keeps a playing source's time when nothing is heard (headless runs).

#include <memory>
#include <string>

namespace engine::audio {

struct AudioClip {
  std::string name;
  float length = 0;  // seconds at pitch 1
};

// Shared read-only by every source that plays it; null means "no clip".
using AudioClipPtr = std::shared_ptr<const AudioClip>;

inline AudioClipPtr MakeAudioClip(std::string name, float length) {
  return std::make_shared<const AudioClip>(AudioClip{std::move(name), length > 0 ? length : 0});
}

}  // namespace engine::audio
