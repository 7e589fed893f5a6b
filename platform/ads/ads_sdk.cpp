/*
 * Both functions go through RunInstalled, which holds the one SDK of the current run.
 */
#include "platform/ads/ads_sdk.h"

#include "engine/core/run_singleton.h"

namespace platform::ads {

AdsSdk* AdsSdk::Current() { return engine::RunInstalled<AdsSdk>::Get(); }

void AdsSdk::Install(std::shared_ptr<AdsSdk> sdk) { engine::RunInstalled<AdsSdk>::Install(std::move(sdk)); }

}  // namespace platform::ads
