/*
 * Turns a canvas's layout size into a drawing buffer size and hands that to the engine as its
 * screen.
 */
#include "engine/web/canvas_size.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"

namespace engine::web {

Surface SurfaceFor(double cssWidth, double cssHeight, double devicePixelRatio, long maxPixels) {
  const double width = std::max(cssWidth, 1.0), height = std::max(cssHeight, 1.0);
  // A ratio that is zero, negative, infinite or NaN counts as 1.
  double scale = std::isfinite(devicePixelRatio) && devicePixelRatio > 0 ? devicePixelRatio : 1.0;
  const double pixels = width * height * scale * scale;
  const bool capped = maxPixels > 0 && pixels > static_cast<double>(maxPixels);
  // Pixels grow with the square of the scale, hence the root: 1000 by 500 at ratio 2 is 2,000,000
  // pixels, and a cap of 500,000 halves the scale to 1.
  if (capped) scale *= std::sqrt(static_cast<double>(maxPixels) / pixels);
  // Rounded down when capped, so the cap holds.
  auto whole = [&](double size) { return std::max(1, static_cast<int>(capped ? std::floor(size * scale) : std::lround(size * scale))); };
  return {.cssWidth = width, .cssHeight = height, .pixelWidth = whole(width), .pixelHeight = whole(height)};
}

void ApplyScreenSize(Engine& engine, const Surface& surface) {
  AppInfo& app = engine.App();
  app.screenWidth = surface.pixelWidth;
  app.screenHeight = surface.pixelHeight;
  app.safeArea = {0, 0, static_cast<float>(surface.pixelWidth), static_cast<float>(surface.pixelHeight)};
}

}  // namespace engine::web
