#pragma once
// The platform SDKs of one run of the game, each our own stand-in: the simulated ad network (unless
// ads are off), event analytics written as JSON lines to the data folder, a social SDK that runs on
// the device, haptics, and the local notifications package the caller picks. They are installed before the
// first scene, since start-up calls on them, and go when the engine shuts down. Analytics and the
// recording notifications package tell time by the engine's calendar (Time::UnixTime).

#include <memory>

#include "engine/core/engine.h"
#include "platform/ads/ad_presenter.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/haptics/haptics.h"
#include "platform/notifications/notifications_package.h"

namespace corvath {

struct PlatformSetup {
  bool ads = true;
  std::unique_ptr<platform::ads::AdPresenter> adPresenter;  // null: the automatic one of headless runs
  std::shared_ptr<platform::notifications::NotificationsPackage> notifications;  // null: a recording one
  std::shared_ptr<platform::haptics::Haptics> haptics;  // null: a recording one
};

void InstallPlatform(engine::Engine& engine, const platform::ads::AdNetworkSettings& network, PlatformSetup setup);

}  // namespace corvath
