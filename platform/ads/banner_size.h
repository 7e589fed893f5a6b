#pragma once
// The height the simulated network gives its full-width banner on a screen: 32, 50 or 90
// density-independent points by the screen's height in points, as phone SDKs do, times the
// screen's density. The density is guessed from the screen's short side (360 points on a phone),
// never below 1, so a 1280 x 720 window gets a 64-pixel strip and a 1080 x 1920 phone 150 pixels.

namespace platform::ads {

float SmartBannerHeightPixels(int screenWidth, int screenHeight);

}  // namespace platform::ads
