/*
 * Plays generated tones through the headless device and reads its peak meters, covering group
 * levels, 3-D gains, pitch, looping, the voice limit and allocations. Expected peaks follow from
 * the tone's height of 0.5 times the gains. Gains glide over one mixed block, so a test that
 * changes a level lets further frames pass before it measures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/core/tests/counting_allocator.h"
#include "engine/core/tests/engine_fixture.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace engine::audio {
namespace {

// A steady tone at half of full scale, at the headless device's own rate.
AudioClipPtr Tone(float seconds) {
  AudioClip clip{.name = "tone", .length = seconds, .channels = 1, .sampleRate = 8000};
  const int frames = static_cast<int>(seconds * 8000);
  // A step of 0.3 radians makes about 21 samples a cycle, so the 800 samples in 0.1 s hold some 38
  // cycles and peak very near 0.5.
  for (int i = 0; i < frames; ++i) clip.samples.push_back(0.5f * std::sin(static_cast<float>(i) * 0.3f));
  return std::make_shared<const AudioClip>(std::move(clip));
}

class MixerTest : public engine::testing::EngineFixture {
 protected:
  MixerTest() {
    // Replaces the shared mixer for each test, so levels set by an earlier one do not carry over.
    Audio::Mixer() = AudioMixer({{.name = "Music", .volumeParameter = "musicVolume"}, {.name = "Game", .volumeParameter = "gameVolume"}});
  }
  HeadlessAudioDevice& Device() { return *Audio::Headless(); }
  AudioSource& AddSource(AudioClipPtr clip, Vector3 position = {}) {
    GameObject& object = scene.CreateObject("Speaker");
    object.GetTransform().SetPosition(position);
    return object.AddComponent<AudioSource>(std::move(clip));
  }
  int FramesUntilSilent(const AudioSource& source, int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
      Frame(0.1f);
      if (!source.IsPlaying()) return frame;
    }
    return -1;
  }
};

TEST_F(MixerTest, AMutedGroupIsSilentWhileOthersPlayOn) {
  AudioSource& music = AddSource(Tone(1));
  music.SetOutputGroup("Music");
  music.SetLoop(true);
  AudioSource& shots = AddSource(Tone(1));
  shots.SetOutputGroup("Game");
  shots.SetLoop(true);
  // Set before Play, so the voice starts at gain 0 and the peak can be exactly 0, with no glide
  // down.
  ASSERT_TRUE(Audio::Mixer().SetFloat("musicVolume", AudioMixer::SILENCE_DECIBELS));
  music.Play();
  shots.Play();
  Frame(0.1f);
  EXPECT_EQ(Device().GroupPeak("Music"), 0);
  EXPECT_NEAR(Device().GroupPeak("Game"), 0.5f, 0.01f);
  EXPECT_TRUE(music.IsPlaying());

  Audio::Mixer().SetFloat("musicVolume", -6);
  Audio::Mixer().SetFloat("gameVolume", -80);
  Frame(0.1f);
  // The frame before may still hold the glide from the old levels; this one is measured. At -6 dB
  // the gain is about 0.5, for a peak near 0.25.
  Frame(0.1f);
  EXPECT_NEAR(Device().GroupPeak("Music"), 0.5f * std::pow(10.0f, -6.0f / 20), 0.01f);
  EXPECT_EQ(Device().GroupPeak("Game"), 0);
}

TEST_F(MixerTest, A3DSourceIsLouderInTheEarOnItsSideAndFainterFarAway) {
  GameObject& eye = scene.CreateObject("Camera");
  eye.AddComponent<render::Camera>().SetMain(true);
  struct Case {
    Vector3 at;
    float yaw;  // of the camera, degrees: 180 turns its right to -x
    bool leftLouder;
  };
  // In the last case the camera's right points to -x, towards the source, so the same place is now
  // heard in the right ear.
  for (const Case& c : {Case{{-5, 0, 0}, 0, true}, Case{{5, 0, 0}, 0, false}, Case{{-5, 0, 0}, 180, false}}) {
    eye.GetTransform().SetEulerAngles({0, c.yaw, 0});
    AudioSource& source = AddSource(Tone(1), c.at);
    source.SetSpatialBlend(1);
    source.SetLoop(true);
    source.Play();
    Frame(0.1f);
    const float left = Device().ChannelPeak(0), right = Device().ChannelPeak(1);
    EXPECT_GT(c.leftLouder ? left : right, 0.05f) << c.at.x << " yaw " << c.yaw;
    EXPECT_LT(c.leftLouder ? right : left, 0.01f) << c.at.x << " yaw " << c.yaw;
    source.Stop();
  }

  // Farther is fainter, a listener takes over from the camera, and a moving source is followed.
  AudioSource& source = AddSource(Tone(1), {0, 0, 2});
  source.SetSpatialBlend(1);
  // At distance 2 the level is 1/2 * 98/99, about 0.49; at 40 it is 1/40 * 60/99, about 0.015, far
  // below a quarter of it.
  source.SetDistances(1, 100);
  source.SetLoop(true);
  source.Play();
  Frame(0.1f);
  const float near = Device().ChannelPeak(0);
  source.GetTransform().SetPosition({0, 0, 40});
  // One frame to see the move, one to glide to the new level, one heard there.
  for (int frame = 0; frame < 3; ++frame) Frame(0.1f);
  EXPECT_LT(Device().ChannelPeak(0), near / 4);
  // The new listener is 1 away, which is the minimum distance, so the tone is back at its full
  // 0.5. The source lies straight along z, so both ears get the same.
  scene.CreateObject("Ears").AddComponent<AudioListener>().GetTransform().SetPosition({0, 0, 39});
  Frame(0.1f);
  Frame(0.1f);
  EXPECT_NEAR(Device().ChannelPeak(0), 0.5f, 0.01f);
  EXPECT_NEAR(Device().ChannelPeak(1), 0.5f, 0.01f);
}

TEST_F(MixerTest, PitchSetsTheDurationAndALoopingClipKeepsSounding) {
  struct Case {
    float pitch;
    int frames;  // of 0.1 s until the one-second tone ends
  };
  for (const Case& c : {Case{1, 10}, Case{2, 5}, Case{0.5f, 20}}) {
    AudioSource& source = AddSource(Tone(1));
    source.SetPitch(c.pitch);
    source.Play();
    EXPECT_EQ(FramesUntilSilent(source, 30), c.frames) << "pitch " << c.pitch;
    // The block in which the voice ended may still hold its last samples, so silence is checked
    // one frame later.
    Frame(0.1f);
    EXPECT_EQ(Device().ChannelPeak(0), 0) << "pitch " << c.pitch;
  }

  // The 0.25 s clip wraps inside blocks as well as between them; 12 frames cover 4.8 passes, and a
  // gap at the seam would lower a peak.
  AudioSource& loop = AddSource(Tone(0.25f));
  loop.SetLoop(true);
  loop.Play();
  for (int frame = 0; frame < 12; ++frame) {
    Frame(0.1f);
    ASSERT_TRUE(loop.IsPlaying());
    ASSERT_GT(Device().ChannelPeak(0), 0.4f) << "frame " << frame;
  }
}

TEST_F(MixerTest, TheVoiceLimitDropsTheOldestOneShotsAndKeepsLoops) {
  AudioSource& music = AddSource(Tone(1));
  music.SetLoop(true);
  music.SetVolume(0.1f);
  music.Play();
  // Five seconds long, so no shot ends by itself while the limit is tested.
  const AudioClipPtr shot = Tone(5);
  std::vector<AudioSource*> shots;
  for (int i = 0; i < 40; ++i) {
    shots.push_back(&AddSource(shot));
    shots.back()->SetVolume(0.02f);
    shots.back()->Play();
  }
  Frame(0.1f);
  EXPECT_EQ(Device().MixingCount(), VoiceMixer::MAX_VOICES);
  EXPECT_TRUE(music.IsPlaying());
  // The loop holds one place and the shots share the rest. They are equally loud, so age decides:
  // a limit of 32 would leave 31 places and drop the first 9.
  const int dropped = 40 - (VoiceMixer::MAX_VOICES - 1);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(shots[static_cast<std::size_t>(i)]->IsPlaying(), i >= dropped) << "shot " << i;

  // A quiet newcomer does not push out louder voices.
  AudioSource& faint = AddSource(shot);
  // Half as loud as the shots, so it ranks below them although it is the newest.
  faint.SetVolume(0.01f);
  faint.Play();
  Frame(0.1f);
  EXPECT_FALSE(faint.IsPlaying());
  EXPECT_TRUE(shots.back()->IsPlaying());
}

TEST_F(MixerTest, Playing3DSoundsOnAWarmMixerAllocatesNothing) {
  const AudioClipPtr shot = Tone(0.05f);
  std::vector<AudioSource*> speakers;
  for (int i = 0; i < 40; ++i) {  // more than the mixer holds: some are dropped on the way
    AudioSource& speaker = AddSource(shot, {static_cast<float>(i), 0, 5});
    speaker.SetSpatialBlend(1);
    speaker.SetOutputGroup("Game");
    speakers.push_back(&speaker);
  }
  auto volley = [&] {
    for (AudioSource* speaker : speakers) speaker->Play();
    // Ten frames make 0.2 s, well past the 0.05 s clip, so the voices end and are collected before
    // the next volley.
    for (int frame = 0; frame < 10; ++frame) Frame(0.02f);
  };
  // The first volley lets the lists grow to their working size; the second is the one measured.
  volley();
  const std::uint64_t before = engine::testing::AllocationCount();
  volley();
  speakers.front()->Play();
  // Stopped with no frame after it: the count below needs the voice to leave the device's list at
  // once.
  speakers.front()->Stop();
  EXPECT_EQ(engine::testing::AllocationCount() - before, 0u);
  EXPECT_EQ(Device().PlayingCount(), 0u) << "every voice ended";
}

}  // namespace
}  // namespace engine::audio
