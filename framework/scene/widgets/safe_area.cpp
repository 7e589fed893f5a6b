#include "framework/scene/widgets/safe_area.h"

#include <string>

#include "engine/core/app_info.h"
#include "engine/core/callback.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/run_singleton.h"
#include "framework/core/log.h"
#include "framework/services/ads/service_ads.h"

namespace org::vandrel::framework::scene {

namespace {

using services::ads::ServiceAds;

// The last applied rectangle belongs to the run, so the next engine starts from zeros.
struct LastRect {
  engine::Rect rect;
};

std::string PixelsText(int pixels) { return std::to_string(pixels); }

}  // namespace

engine::Rect SafeArea::Rect() {
  const LastRect* last = engine::RunSingleton<LastRect>::Existing();
  return last ? last->rect : engine::Rect{};
}

void SafeArea::Start() {
  _rt = Owner().GetComponent<engine::ui::RectTransform>();
  RefreshSafeArea();
  ServiceAds::Instance().OnRefreshBanner().Subscribe(engine::Action::Bind(this, &SafeArea::OnRefreshBanner));
  _subscribed = true;
}

void SafeArea::Update() { RefreshSafeArea(); }

void SafeArea::OnDestroy() {
  if (!_subscribed) return;
  _subscribed = false;
  ServiceAds::Instance().OnRefreshBanner().Unsubscribe(engine::Action::Bind(this, &SafeArea::OnRefreshBanner));
}

void SafeArea::RefreshSafeArea() {
  const engine::Rect safeArea = GetEngine().App().safeArea;
  if (safeArea != _lastSafeArea) ApplySafeArea(safeArea);
}

void SafeArea::OnRefreshBanner() { ApplySafeArea(GetEngine().App().safeArea); }

void SafeArea::ApplySafeArea(engine::Rect r) {
  _lastSafeArea = r;
  if (_needIgnoreX) r.x = 0;
  if (_needIgnoreY) r.y = 0;
  const engine::AppInfo& app = GetEngine().App();
  Log::D("SafeArea.ApplySafeArea",
         "ScreenSize w = " + PixelsText(app.screenWidth) + "     h = " + PixelsText(app.screenHeight));
  // The banner's height and the safe area are both screen pixels, so its room comes off as it is.
  // (Scaling it by this rectangle's own height would shrink the room each time a banner change
  // re-applies the already shortened rectangle.)
  const float banner = ServiceAds::Instance().GetBannerHeight();
  r.height -= banner;
  if (!ServiceAds::Instance().BannerIsTop()) r.y += banner;
  engine::RunSingleton<LastRect>::Instance().rect = r;
  const auto width = static_cast<float>(app.screenWidth);
  const auto height = static_cast<float>(app.screenHeight);
  if (!_rt || !(width > 0) || !(height > 0)) return;
  _rt->SetAnchors({r.x / width, r.y / height}, {(r.x + r.width) / width, (r.y + r.height) / height});
}

}  // namespace org::vandrel::framework::scene
