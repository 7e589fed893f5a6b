#include "engine/web/canvas_size.h"

#include <gtest/gtest.h>

namespace engine::web {
namespace {

TEST(SurfaceForTest, TheDrawingBufferFollowsTheLayoutTimesThePixelRatioWithinTheCap) {
  struct Case {
    double cssWidth, cssHeight, ratio;
    long maxPixels;
    int width, height;
  };
  const Case cases[] = {
      {412, 915, 2.0, 0, 824, 1830},
      {412, 915, 2.625, 0, 1082, 2402},          // rounded
      {412, 915, 2.0, 824 * 1830 / 4, 412, 915},  // halved each way to stay under the cap
      {0, -5, 2.0, 0, 2, 2},                     // a collapsed canvas still gets a pixel
      {100, 50, 0.0, 0, 100, 50},                // a missing ratio counts as 1
  };
  for (const Case& c : cases) {
    const Surface surface = SurfaceFor(c.cssWidth, c.cssHeight, c.ratio, c.maxPixels);
    EXPECT_EQ(surface.pixelWidth, c.width) << c.cssWidth << " x " << c.cssHeight << " at " << c.ratio;
    EXPECT_EQ(surface.pixelHeight, c.height) << c.cssWidth << " x " << c.cssHeight << " at " << c.ratio;
    if (c.maxPixels) {
      EXPECT_LE(long{surface.pixelWidth} * surface.pixelHeight, c.maxPixels);
    }
  }
}

}  // namespace
}  // namespace engine::web
