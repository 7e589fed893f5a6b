#include "engine/web/web_audio_feed.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine::web {
namespace {

constexpr int RATE = 48000;
constexpr int CAPACITY = 32768;

TEST(WebAudioFeedTest, WhileSilentItMixesExactlyTheTimeThatPassed) {
  WebAudioFeed feed(RATE, CAPACITY);
  // Frames of 1/60 s and 1/7 s do not divide into whole samples: the fractions carry over.
  long mixed = 0;
  for (int i = 0; i < 60; ++i) mixed += feed.Next(1.0 / 60, 0, false);
  EXPECT_EQ(mixed, RATE);
  mixed = 0;
  for (int i = 0; i < 7; ++i) mixed += feed.Next(1.0 / 7, 0, false);
  EXPECT_NEAR(mixed, RATE, 1);
  // A page back from a long absence does not mix minutes of sound in one frame.
  EXPECT_LE(feed.Next(600, 0, false), CAPACITY);
}

TEST(WebAudioFeedTest, WhilePlayingItTopsTheRingUpToALeadThatCoversSlowFrames) {
  struct Case {
    double seconds;
    int queued;
    int frames;
  };
  const Case cases[] = {
      {1.0 / 60, 0, static_cast<int>(WebAudioFeed::MIN_LEAD_SECONDS * RATE)},
      {1.0 / 60, 3000, static_cast<int>(WebAudioFeed::MIN_LEAD_SECONDS * RATE) - 3000},
      {1.0 / 60, 10000, 0},  // already ahead: nothing more
      {0.1, 0, RATE / 5},    // two slow frames' worth
      {2.0, 0, static_cast<int>(WebAudioFeed::MAX_LEAD_SECONDS * RATE)},  // a stall does not grow it for good
      {-1, -50, 3840},       // bad numbers count as none
      {std::numeric_limits<double>::quiet_NaN(), 0, 3840},
  };
  for (const Case& c : cases) {
    WebAudioFeed feed(RATE, CAPACITY);
    EXPECT_EQ(feed.Next(c.seconds, c.queued, true), c.frames) << c.seconds << " s, " << c.queued << " queued";
  }
}

TEST(WebAudioFeedTest, StartingToPlayDropsTheSilentFraction) {
  WebAudioFeed feed(RATE, CAPACITY);
  feed.Next(0.5 / RATE, 0, false);  // half a frame owed
  feed.Next(1.0 / 60, 0, true);
  EXPECT_EQ(feed.Next(0.75 / RATE, 0, false), 0);
}

}  // namespace
}  // namespace engine::web
