/*
 * Drives AudioSource through whole frames on the headless device and checks when it stops, which
 * settings reach its voice and what ends it early. Time moves only through Frame, so durations are
 * counted in steps of 0.1 s.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/core/tests/engine_fixture.h"

namespace engine::audio {
namespace {

class AudioSourceTest : public engine::testing::EngineFixture {
 protected:
  AudioSource& AddSource(float clipLength) {
    return scene.CreateObject("Speaker").AddComponent<AudioSource>(MakeAudioClip("shot", clipLength));
  }
  // Frames of 0.1 s until the source stops; -1 when it still plays after `limit` frames.
  int FramesUntilSilent(const AudioSource& source, int limit = 100) {
    for (int frame = 1; frame <= limit; ++frame) {
      Frame(0.1f);
      if (!source.IsPlaying()) return frame;
    }
    return -1;
  }
};

TEST_F(AudioSourceTest, APlayingSourceStopsByItselfWhenItsClipEndsAtItsPitch) {
  struct Case {
    float pitch;
    bool loop;
    int frames;  // of 0.1 s until silent, -1 for never
  };
  // The clip lasts 1 s, so pitch 2 takes 0.5 s or 5 frames and pitch 0.5 takes 20. The loop
  // outlasts the limit of 40 and gives -1.
  for (const Case& c : {Case{1, false, 10}, Case{2, false, 5}, Case{0.5f, false, 20}, Case{1, true, -1}}) {
    AudioSource& source = AddSource(1.0f);
    source.SetPitch(c.pitch);
    source.SetLoop(c.loop);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(FramesUntilSilent(source, 40), c.frames) << "pitch " << c.pitch << " loop " << c.loop;
    source.Stop();
  }
}

TEST_F(AudioSourceTest, PlayRestartsAndSettingsReachThePlayingVoice) {
  AudioSource& source = AddSource(1.0f);
  source.SetOutputGroup("Game");
  source.Play();
  for (int i = 0; i < 7; ++i) Frame(0.1f);
  EXPECT_NEAR(source.Time(), 0.7f, 1e-4f);
  source.Play();
  EXPECT_EQ(source.Time(), 0);
  // A full 10 frames, not the 3 that were left before the restart.
  EXPECT_EQ(FramesUntilSilent(source), 10);

  source.Play();
  source.SetVolume(0.25f);
  source.SetPitch(1.5f);
  HeadlessAudioDevice* device = Audio::Headless();
  ASSERT_NE(device, nullptr);
  // One voice, so the earlier plays left none behind on the device.
  ASSERT_EQ(device->PlayingCount(), 1u);
  // Read with no frame in between: the setters must reach the playing voice at once.
  const VoiceSettings& playing = device->Voices().begin()->second.settings;
  EXPECT_EQ(playing.volume, 0.25f);
  EXPECT_EQ(playing.pitch, 1.5f);
  EXPECT_EQ(playing.outputGroup, "Game");
  source.SetVolume(7);
  EXPECT_EQ(source.Volume(), 1);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingStopsAndADisabledSourceDoesNotStart) {
  AudioSource& disabled = AddSource(5.0f);
  disabled.Play();
  disabled.SetEnabled(false);
  EXPECT_FALSE(disabled.IsPlaying());
  disabled.Play();
  EXPECT_FALSE(disabled.IsPlaying());

  AudioSource& destroyed = AddSource(5.0f);
  destroyed.Play();
  destroyed.Owner().Destroy();
  Frame(0.1f);
  // Counts the whole device, so the voice of the disabled source must be gone as well.
  EXPECT_EQ(Audio::Headless()->PlayingCount(), 0u);

  // A source without a clip starts no voice, and that is not an error.
  AudioSource& empty = scene.CreateObject("Empty").AddComponent<AudioSource>();
  empty.Play();
  EXPECT_FALSE(empty.IsPlaying());
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace engine::audio
