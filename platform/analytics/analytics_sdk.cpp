#include "platform/analytics/analytics_sdk.h"

#include "engine/core/run_singleton.h"

namespace platform::analytics {

namespace {

// The SDKs installed for one engine's run; a later engine starts with none.
struct Slot {
  std::shared_ptr<EventAnalyticsSdk> events;
  std::shared_ptr<SocialSdk> social;
};

// Null without a running engine or before anything was installed, so asking never creates state.
Slot* ExistingSlot() {
  if (!engine::Engine::HasCurrent()) return nullptr;
  return engine::RunSingleton<Slot>::Existing();
}

}  // namespace

EventAnalyticsSdk* EventAnalyticsSdk::Current() {
  Slot* slot = ExistingSlot();
  return slot ? slot->events.get() : nullptr;
}

void EventAnalyticsSdk::Install(std::shared_ptr<EventAnalyticsSdk> sdk) {
  if (!engine::Engine::HasCurrent()) return;  // nothing to install into: the run has not begun
  engine::RunSingleton<Slot>::Instance().events = std::move(sdk);
}

SocialSdk* SocialSdk::Current() {
  Slot* slot = ExistingSlot();
  return slot ? slot->social.get() : nullptr;
}

void SocialSdk::Install(std::shared_ptr<SocialSdk> sdk) {
  if (!engine::Engine::HasCurrent()) return;
  engine::RunSingleton<Slot>::Instance().social = std::move(sdk);
}

}  // namespace platform::analytics
