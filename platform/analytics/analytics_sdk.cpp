/*
 * Forwards each SDK's Current and Install to a per-run slot keyed by the interface type, so the
 * event and social SDKs are installed and looked up independently of each other.
 */
#include "platform/analytics/analytics_sdk.h"

#include "engine/core/run_singleton.h"

namespace platform::analytics {

EventAnalyticsSdk* EventAnalyticsSdk::Current() { return engine::RunInstalled<EventAnalyticsSdk>::Get(); }

void EventAnalyticsSdk::Install(std::shared_ptr<EventAnalyticsSdk> sdk) {
  engine::RunInstalled<EventAnalyticsSdk>::Install(std::move(sdk));
}

SocialSdk* SocialSdk::Current() { return engine::RunInstalled<SocialSdk>::Get(); }

void SocialSdk::Install(std::shared_ptr<SocialSdk> sdk) { engine::RunInstalled<SocialSdk>::Install(std::move(sdk)); }

}  // namespace platform::analytics
