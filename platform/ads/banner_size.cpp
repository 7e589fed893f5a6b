/*
 * Turns a screen size in pixels into a banner height, treating negative sides as 0.
 */
#include "platform/ads/banner_size.h"

#include <algorithm>

namespace platform::ads {

namespace {
constexpr float PHONE_SHORT_SIDE_POINTS = 360;
}  // namespace

float SmartBannerHeightPixels(int screenWidth, int screenHeight) {
  const float width = static_cast<float>(std::max(screenWidth, 0));
  const float height = static_cast<float>(std::max(screenHeight, 0));
  const float density = std::max(1.0f, std::min(width, height) / PHONE_SHORT_SIDE_POINTS);
  const float heightPoints = height / density;
  // A 1920 x 1080 screen has density 3 and 360 points of height, so 32 points become 96 pixels.
  const float bannerPoints = heightPoints <= 400 ? 32.0f : heightPoints <= 720 ? 50.0f : 90.0f;
  return bannerPoints * density;
}

}  // namespace platform::ads
