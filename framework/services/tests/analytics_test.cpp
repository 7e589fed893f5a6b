// Analytics events through the trackers, and starting the social SDK.

#include <gtest/gtest.h>

#include "engine/core/tests/engine_fixture.h"
#include "framework/services/service_analytics.h"
#include "framework/services/service_trackers.h"
#include "platform/analytics/local_social_sdk.h"
#include "platform/analytics/recording_event_analytics.h"

namespace org::vandrel::framework::services {
namespace {

using platform::analytics::LocalSocialSdk;
using platform::analytics::Parameter;
using platform::analytics::RecordingEventAnalytics;

// Calls the tracker and analytics singletons with recording SDKs installed, then checks what those
// SDKs received. An event is recorded by the time the tracker call returns, so the tracker tests
// run no frame. The social SDK's initialisation completes on a later frame unless it is built to
// complete at once, so those tests look before and after Frame(). Both singletons use whichever
// SDK is installed at the moment of the call, which lets a test swap or remove it midway.
class ServiceTrackersTest : public engine::testing::EngineFixture {
 protected:
  // The body runs after the member initialisers, so sdk already exists here although it is
  // declared further down.
  ServiceTrackersTest() { platform::analytics::EventAnalyticsSdk::Install(sdk); }

  std::shared_ptr<RecordingEventAnalytics> sdk = std::make_shared<RecordingEventAnalytics>();
  ServiceTrackers& trackers = ServiceTrackers::Instance();
};

TEST_F(ServiceTrackersTest, AdEventsCarryTheirOriginAndAnEmptyOriginSendsNothing) {
  trackers.Reward("");
  trackers.Interstitial("");
  EXPECT_TRUE(sdk->Events().empty());

  trackers.Reward("x2_coins");
  trackers.Interstitial("UnknownPlace_shop");
  trackers.GG1();
  // A fatal check, because the loop below indexes Events() up to 2.
  ASSERT_EQ(sdk->Events().size(), 3u);
  const struct {
    const char* name;
    const char* parameter;
    // Variants compare equal only when they hold the same alternative, so a level sent as the text
    // "1" would fail against std::int64_t{1}.
    std::variant<std::string, std::int64_t> value;
  } expected[] = {
      {"ad_reward", "from", std::string("x2_coins")},
      {"ad_interstitial", "from", std::string("UnknownPlace_shop")},
      {"start_level", "level", std::int64_t{1}},
  };
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].name);
    const auto& event = sdk->Events()[i];
    EXPECT_EQ(event.name, expected[i].name);
    ASSERT_EQ(event.parameters.size(), 1u);
    EXPECT_EQ(event.parameters[0].name, expected[i].parameter);
    EXPECT_EQ(event.parameters[0].value, expected[i].value);
  }
}

TEST_F(ServiceTrackersTest, SendPassesItsParametersOrNone) {
  const std::vector<Parameter> parameters = {{"a", std::string("x")}, {"b", std::int64_t{-7}}};
  trackers.Send("with", &parameters);
  trackers.Send("without", nullptr);
  ASSERT_EQ(sdk->Events().size(), 2u);
  EXPECT_EQ(sdk->Events()[0].parameters.size(), 2u);
  // The outer parentheses keep the comma between the template arguments from splitting the macro's
  // arguments.
  EXPECT_EQ(sdk->Events()[0].parameters[1].value, (std::variant<std::string, std::int64_t>(std::int64_t{-7})));
  EXPECT_TRUE(sdk->Events()[1].parameters.empty());

  platform::analytics::EventAnalyticsSdk::Install(nullptr);
  trackers.Reward("x2_coins");  // goes nowhere, quietly
  // The fixture still owns the uninstalled SDK, so its record can be read: it stays at the two
  // events sent before.
  EXPECT_EQ(sdk->Events().size(), 2u);
}

class ServiceAnalyticsTest : public engine::testing::EngineFixture {
 protected:
  ServiceAnalyticsTest() { platform::analytics::SocialSdk::Install(sdk); }

  static models::AnalyticsData Social(bool on) { return {.IsSocialAnalytics = on}; }

  std::shared_ptr<LocalSocialSdk> sdk = std::make_shared<LocalSocialSdk>();
  ServiceAnalytics& analytics = ServiceAnalytics::Instance();
};

TEST_F(ServiceAnalyticsTest, SwitchedOffItNeverTouchesTheSdk) {
  analytics.Init(Social(false));
  Frame();
  EXPECT_EQ(sdk->InitCalls(), 0);
  EXPECT_EQ(sdk->Activations(), 0);
  EXPECT_FALSE(sdk->IsInitialized());
  EXPECT_FALSE(analytics.Data().IsSocialAnalytics);
}

TEST_F(ServiceAnalyticsTest, AnInitialisedSdkGetsItsActivationAtOnce) {
  // Started without a callback. The frame completes it, so Init below meets an SDK that is ready
  // and must not initialise it again.
  sdk->Init(nullptr);
  Frame();
  ASSERT_TRUE(sdk->IsInitialized());
  analytics.Init(Social(true));
  EXPECT_EQ(sdk->Activations(), 1);
  EXPECT_EQ(sdk->InitCalls(), 1);  // only the one above
}

TEST_F(ServiceAnalyticsTest, OtherwiseTheActivationFollowsASuccessfulInit) {
  analytics.Init(Social(true));
  EXPECT_EQ(sdk->InitCalls(), 1);
  // Initialisation is still under way here; an activation at this point would have gone out before
  // the SDK was ready.
  EXPECT_EQ(sdk->Activations(), 0);
  Frame();
  EXPECT_EQ(sdk->Activations(), 1);

  // A failed initialisation reports nothing.
  auto failing = std::make_shared<LocalSocialSdk>(LocalSocialSdk::Completion::AT_ONCE);
  // This SDK completes inside Init, so the zero activations below mean the failure was seen and
  // not merely that no frame has run.
  failing->SetInitFails(true);
  platform::analytics::SocialSdk::Install(failing);
  analytics.Init(Social(true));
  EXPECT_EQ(failing->InitCalls(), 1);
  EXPECT_EQ(failing->Activations(), 0);

  platform::analytics::SocialSdk::Install(nullptr);
  analytics.Init(Social(true));  // no SDK: reported, nothing else
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace
}  // namespace org::vandrel::framework::services
