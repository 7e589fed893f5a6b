// The run's SDK slots and the local social SDK's completion.

#include <gtest/gtest.h>

#include "engine/core/tests/engine_fixture.h"
#include "platform/analytics/local_social_sdk.h"
#include "platform/analytics/recording_event_analytics.h"

namespace platform::analytics {
namespace {

// The fixture supplies a running engine, which the first test ends by resetting `owned`.
class AnalyticsSdkTest : public engine::testing::EngineFixture {};

TEST_F(AnalyticsSdkTest, InstalledSdksLastOnlyForTheirEnginesRun) {
  EXPECT_EQ(EventAnalyticsSdk::Current(), nullptr);
  EXPECT_EQ(SocialSdk::Current(), nullptr);
  auto events = std::make_shared<RecordingEventAnalytics>();
  auto social = std::make_shared<LocalSocialSdk>();
  EventAnalyticsSdk::Install(events);
  SocialSdk::Install(social);
  EXPECT_EQ(EventAnalyticsSdk::Current(), events.get());
  EXPECT_EQ(SocialSdk::Current(), social.get());

  // Ends the run, and with it both installations; the test's own pointers keep the SDK objects
  // alive.
  owned.reset();
  EXPECT_EQ(EventAnalyticsSdk::Current(), nullptr);  // no engine: nothing, and no crash
  EventAnalyticsSdk::Install(events);                  // ignored without a running engine
  engine::Engine next(engine::EngineSettings{.dataFolder = dataFolder, .seed = 1});
  EXPECT_EQ(EventAnalyticsSdk::Current(), nullptr);
  EXPECT_EQ(SocialSdk::Current(), nullptr);
  // One owner is left, the test itself: the ended run let go of its reference and the ignored
  // Install kept none.
  EXPECT_EQ(events.use_count(), 1);
}

TEST_F(AnalyticsSdkTest, LocalSocialSdkCompletesOnTheNextFrameOrAtOnce) {
  LocalSocialSdk later;
  int completions = 0;
  later.Init([&] { ++completions; });
  later.Init([&] { ++completions; });  // a second request while waiting joins the first
  EXPECT_FALSE(later.IsInitialized());
  EXPECT_EQ(completions, 0);
  Frame();
  EXPECT_TRUE(later.IsInitialized());
  EXPECT_EQ(completions, 2);
  // The frame hook removes itself after completing, so another frame must not call the handlers
  // again.
  Frame();
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(later.InitCalls(), 2);

  LocalSocialSdk failing(LocalSocialSdk::Completion::AT_ONCE);
  failing.SetInitFails(true);
  // Completes inside Init, so no frame is needed. The handler runs although initialising fails,
  // which makes the third completion.
  failing.Init([&] { ++completions; });
  EXPECT_EQ(completions, 3);
  EXPECT_FALSE(failing.IsInitialized());
  failing.ActivateApp();
  EXPECT_EQ(failing.Activations(), 1);
}

TEST_F(AnalyticsSdkTest, ASocialSdkGoneBeforeItsFrameCallsNothing) {
  int completions = 0;
  {
    // Destroyed with its hook still subscribed to the engine. The next frame calls that hook,
    // which finds the SDK's token gone and returns before touching it.
    LocalSocialSdk sdk;
    sdk.Init([&] { ++completions; });
  }
  Frame();
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace
}  // namespace platform::analytics
