#include "platform/ads/ads_sdk.h"

#include "engine/core/run_singleton.h"

namespace platform::ads {

namespace {

// The SDK installed for one engine's run; a later engine starts with none.
struct Slot {
  std::shared_ptr<AdsSdk> sdk;
};

}  // namespace

AdsSdk* AdsSdk::Current() {
  // Asking never creates the slot, so a run without ads keeps no state.
  if (!engine::Engine::HasCurrent()) return nullptr;
  Slot* slot = engine::RunSingleton<Slot>::Existing();
  return slot ? slot->sdk.get() : nullptr;
}

void AdsSdk::Install(std::shared_ptr<AdsSdk> sdk) {
  if (!engine::Engine::HasCurrent()) return;  // nothing to install into: the run has not begun
  engine::RunSingleton<Slot>::Instance().sdk = std::move(sdk);
}

}  // namespace platform::ads
