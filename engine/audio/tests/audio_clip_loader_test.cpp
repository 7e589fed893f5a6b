/*
 * Loads real and damaged Ogg files through LoadAudioClip and checks the clip, the error log and
 * what an AudioSource does with the result. The damaged files are written to the fixture's data
 * folder from a shipped sound or a short text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/audio_clip_loader.h"
#include "engine/audio/audio_source.h"
#include "engine/core/file_io.h"
#include "engine/core/scene.h"
#include "engine/core/tests/engine_fixture.h"

namespace engine::audio {
namespace {

class AudioClipLoaderTest : public engine::testing::EngineFixture {};

TEST_F(AudioClipLoaderTest, EveryShippedSoundDecodes) {
  const std::filesystem::path folder = engine.GetAssets().PathOf("sounds");
  int found = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".ogg") continue;
    ++found;
    const AudioClipPtr clip = LoadAudioClip("sounds/" + entry.path().filename().string());
    EXPECT_FALSE(clip->samples.empty()) << entry.path();
    EXPECT_GT(clip->length, 0.02f) << entry.path();
    EXPECT_EQ(clip->name, entry.path().stem().string());
  }
  // Without this count an empty folder would pass, since the loop would check nothing.
  EXPECT_GT(found, 0);
  EXPECT_TRUE(errors.empty());
}

TEST_F(AudioClipLoaderTest, ABrokenOrMissingFileLogsOneErrorNamingItAndPlaysSilently) {
  Result<std::string> good = ReadFile(engine.GetAssets().PathOf("sounds/click.ogg"));
  ASSERT_TRUE(good.Ok());
  const std::string bytes = *good;
  // The vendor length in the comment header made to claim 4 GB, which the decoder would trust.
  std::string lying = bytes;
  const std::size_t comments = lying.find("\x03vorbis", 30);
  ASSERT_NE(comments, std::string::npos);
  // Skips the type byte and "vorbis", 7 bytes, to overwrite the 32-bit vendor length. The file
  // keeps its size, so just the claimed length is wrong.
  lying.replace(comments + 7, 4, "\xff\xff\xff\xff");
  struct Case {
    const char* file;
    std::string content;  // none written when empty
  };
  for (const Case& c : {Case{"garbage.ogg", "OggS but not really a stream"}, Case{"flipped.ogg", std::string(bytes.rbegin(), bytes.rend())},
                        Case{"lying.ogg", lying}, Case{"missing.ogg", ""}}) {
    // Cleared for each case, so the single error counted below belongs to this file.
    errors.clear();
    const std::filesystem::path path = dataFolder / c.file;
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the load.
    if (!c.content.empty()) std::ofstream(path, std::ios::binary) << c.content;
    const AudioClipPtr clip = LoadAudioClip(path.string());
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(errors.size(), 1u) << c.file;
    EXPECT_NE(errors[0].find(c.file), std::string::npos) << errors[0];

    AudioSource& source = scene.CreateObject("Speaker").AddComponent<AudioSource>(clip);
    source.Play();
    Frame(0.1f);
    EXPECT_FALSE(source.IsPlaying()) << c.file;
    // Still one error: playing the substitute clip must not log another.
    EXPECT_EQ(errors.size(), 1u) << c.file;
  }
}

}  // namespace
}  // namespace engine::audio
