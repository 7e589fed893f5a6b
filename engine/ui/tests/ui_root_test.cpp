// The root's scale factor and the conversions between screen pixels and UI units.

#include <cmath>

#include "engine/ui/tests/ui_fixture.h"

namespace engine::ui {
namespace {

using testing::UiFixture;

class UiRootTest : public UiFixture {
 protected:
  // Runs after the base constructor, so the scene and the screen size are already there.
  UiRoot& root = MakeRoot();
};

struct ScaleCase {
  const char* name;
  ScaleMode mode;
  Vector2 reference;
  float match;
  int screenWidth, screenHeight;
  float expected;
};

// With match m the factor is the width ratio to the power 1 - m times the height ratio to the
// power m. On 2000 x 500 against 1000 x 1000 the ratios are 2 and 0.5: a match of 0.5 gives 1, and
// 0.25 gives 2^0.75 * 0.5^0.25 = 2^0.5. Shrinking to fit takes the smaller ratio and ignores the
// match: 1280 / 1080 against 720 / 1920 gives 0.375.
TEST_F(UiRootTest, ScaleFactorFollowsTheScreenAgainstTheReference) {
  // The scaled modes must ignore this value: with no screen yet the factor falls back to 1, not to
  // 2.
  root.SetScaleFactor(2);
  const ScaleCase cases[] = {
      {"constant ignores the screen", ScaleMode::CONSTANT, {1000, 1000}, 0, 4000, 4000, 2},
      {"screen equals the reference", ScaleMode::SCALE_WITH_SCREEN, {1080, 1920}, 0, 1080, 1920, 1},
      {"half size on both sides", ScaleMode::SCALE_WITH_SCREEN, {1080, 1920}, 0.5f, 540, 960, 0.5f},
      {"follows the width", ScaleMode::SCALE_WITH_SCREEN, {1000, 1000}, 0, 2000, 500, 2},
      {"follows the height", ScaleMode::SCALE_WITH_SCREEN, {1000, 1000}, 1, 2000, 500, 0.5f},
      {"blends in log space", ScaleMode::SCALE_WITH_SCREEN, {1000, 1000}, 0.5f, 2000, 500, 1},
      {"quarter blend", ScaleMode::SCALE_WITH_SCREEN, {1000, 1000}, 0.25f, 2000, 500, std::sqrt(2.0f)},
      {"no screen yet", ScaleMode::SCALE_WITH_SCREEN, {1000, 1000}, 0, 0, 0, 1},
      {"a portrait layout fits a landscape screen", ScaleMode::SHRINK_TO_FIT, {1080, 1920}, 0, 1280, 720, 0.375f},
      {"and a portrait one", ScaleMode::SHRINK_TO_FIT, {1080, 1920}, 1, 1080, 2400, 1},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine.App().screenWidth = c.screenWidth;
    engine.App().screenHeight = c.screenHeight;
    root.SetScaleMode(c.mode);
    root.SetReferenceResolution(c.reference);
    root.SetMatch(c.match);
    // Read without a frame in between, so the factor has to follow the settings at once.
    EXPECT_NEAR(root.ScaleFactor(), c.expected, 1e-5f);
  }
}

TEST_F(UiRootTest, RefusesSettingsThatCannotScale) {
  root.SetScaleMode(ScaleMode::SCALE_WITH_SCREEN);
  // A valid reference first, for the refused one to leave in place: 1000 / 500 and 500 / 250 both
  // give 2, whatever the match.
  root.SetReferenceResolution({500, 250});
  root.SetReferenceResolution({0, 1920});
  root.SetScaleFactor(-1);
  root.SetScaleFactor(std::nanf(""));
  EXPECT_EQ(root.ReferenceResolution(), (Vector2{500, 250}));
  EXPECT_FLOAT_EQ(root.ScaleFactor(), 2);
  // The constant factor shows only in this mode; after both refusals it is still the 1 it started
  // with.
  root.SetScaleMode(ScaleMode::CONSTANT);
  EXPECT_FLOAT_EQ(root.ScaleFactor(), 1);
  EXPECT_EQ(errors.size(), 3u);
}

TEST_F(UiRootTest, ConvertsBetweenPixelsAndUnits) {
  root.SetScaleFactor(2);
  EXPECT_EQ(root.ScreenToUi({100, 50}), (Vector2{50, 25}));
  EXPECT_EQ(root.UiToScreen({50, 25}), (Vector2{100, 50}));
  // The root covers the 1000 x 500 pixel screen with 500 x 250 units around its centre.
  const Rect rect = root.RootRect();
  EXPECT_EQ(rect, (Rect{-250, -125, 500, 250}));

  // A marker anchored at the lower-left corner and placed at a touch's units lands under the touch.
  RectTransform& marker = Element(root, "Marker", {0, 0, 10, 10});
  // The touch becomes 320, 180 units counted from the lower-left corner, like the marker's anchor,
  // while RootRect counts from the centre.
  marker.SetAnchoredPosition(root.ScreenToUi({640, 360}));
  const Rect onScreen = marker.ScreenRect();
  EXPECT_FLOAT_EQ(onScreen.x, 640);
  EXPECT_FLOAT_EQ(onScreen.y, 360);
  EXPECT_FLOAT_EQ(onScreen.width, 20);  // 10 units at 2 pixels each
}

TEST_F(UiRootTest, RootUnderAMovedParentStillCoversTheScreen) {
  GameObject& holder = scene.CreateObject("Holder");
  holder.GetTransform().SetLocalPosition({300, -40, 7});
  holder.GetTransform().SetLocalScale(4);
  UiRoot& nested = holder.CreateChild("Canvas").AddComponent<UiRoot>();
  // Half a pixel a unit, so 1000 x 500 pixels take 2000 x 1000 units. The holder's offset and its
  // scale of 4 must not show in the results.
  nested.SetScaleFactor(0.5f);
  RectTransform& full = nested.Owner().CreateChild("Full").AddComponent<RectTransform>();
  full.SetAnchors({0, 0}, {1, 1});
  full.SetSizeDelta({0, 0});
  const Rect rect = full.ScreenRect();
  EXPECT_NEAR(rect.x, 0, 1e-3f);
  EXPECT_NEAR(rect.y, 0, 1e-3f);
  EXPECT_NEAR(rect.width, SCREEN_WIDTH, 1e-3f);
  EXPECT_NEAR(rect.height, SCREEN_HEIGHT, 1e-3f);
  EXPECT_EQ(full.Size(), (Vector2{2000, 1000}));
}

}  // namespace
}  // namespace engine::ui
