#pragma once
// Sound files as clips: Ogg Vorbis, mono or stereo, decoded whole into memory. Loading never
// throws and never crashes on a bad file; the failure is one line naming the file.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/result.h"

namespace engine::audio {

// Longer files are refused rather than decoded into a buffer of that size.
constexpr int MAX_CLIP_SECONDS = 600;

// The clip in `bytes`, named `name`.
Result<AudioClip> DecodeAudioClip(std::string_view bytes, const std::string& name);
// The clip in `file`, named by the file's stem ("shot_1").
Result<AudioClipPtr> ReadAudioClip(const std::filesystem::path& file);
// The clip at `path` under the running engine's assets ("sounds/shot_1.ogg"). A missing or broken
// file logs one error naming it and gives a silent clip of no length, so the game goes on without
// that sound.
AudioClipPtr LoadAudioClip(const std::string& path);

}  // namespace engine::audio
