#include "framework/models/app_data.h"

namespace org::vandrel::framework::models {

void AppData::AddedNewBanner() {
  if (!Ads.Banner) Ads.Banner.emplace();
  Ads.Banner->Ads.emplace_back();
}

AppsData AppsData::FromJson(const engine::JsonReader& json) {
  (void)json;
  return {};
}

}  // namespace org::vandrel::framework::models
