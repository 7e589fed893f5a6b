// The C key's grey-out and its exact restore; the safe-area fit with and without the banner.

#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/scene/widgets/grayscale_ui.h"
#include "framework/scene/widgets/safe_area.h"
#include "framework/scene/widgets/tests/widgets_fixture.h"

namespace org::vandrel::framework::scene::testing {
namespace {

using services::ads::testing::Banner;

class GrayscaleTest : public WidgetsFixture {
 protected:
  // The release gets a frame of its own, so that the next call is a new press; GrayscaleUI reacts
  // only to the key going down.
  void PressC() {
    engine.GetInput().SetKey(engine::Key::C, true);
    Frame(FRAME);
    engine.GetInput().SetKey(engine::Key::C, false);
    Frame(FRAME);
  }
};

TEST_F(GrayscaleTest, TheCKeyGreysEveryGraphicTakenAtTheStartAndRestoresThem) {
  engine::GameObject& panel = Area("Panel");
  auto& back = *panel.GetComponent<engine::ui::Image>();
  // A half-transparent pure red: its grey is just the red weight, 0.299, and the alpha must come
  // through unchanged.
  back.SetColor({1, 0, 0, 0.5f});
  engine::GameObject& hidden = panel.CreateChild("Hidden");
  auto& label = hidden.AddComponent<engine::ui::Text>();
  label.SetColor({0.2f, 0.4f, 0.6f, 1});
  hidden.SetActive(false);
  panel.AddComponent<GrayscaleUI>();
  // GrayscaleUI records graphics and colours in this frame's update, so the colours above must be
  // set before it and the late image made after it.
  Frame(FRAME);
  auto& late = panel.CreateChild("Late").AddComponent<engine::ui::Image>();
  late.SetColor({0, 1, 0, 1});

  PressC();
  EXPECT_EQ(back.GetColor(), (engine::Color{0.299f, 0.299f, 0.299f, 0.5f}));
  // Written as the same float expression as in Grayscale, because the colours are compared
  // exactly; it comes to about 0.363.
  const float g = 0.299f * 0.2f + 0.587f * 0.4f + 0.114f * 0.6f;
  EXPECT_EQ(label.GetColor(), (engine::Color{g, g, g, 1})) << "inactive graphics are taken too";
  EXPECT_EQ(late.GetColor(), (engine::Color{0, 1, 0, 1})) << "made after the first frame";

  back.SetColor({0, 0, 1, 1});  // someone else's change while grey is not kept
  PressC();
  // The restored colour is the recorded one, not the blue set in between.
  EXPECT_EQ(back.GetColor(), (engine::Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(label.GetColor(), (engine::Color{0.2f, 0.4f, 0.6f, 1}));
  Frames(3);
  EXPECT_EQ(back.GetColor(), (engine::Color{1, 0, 0, 0.5f})) << "a held or quiet key changes nothing";
}

class SafeAreaTest : public WidgetsFixture {
 protected:
  // Only adds the component; the anchors are set once a frame has run its Start.
  engine::ui::RectTransform& Framed(SafeArea::Def def = {}) {
    engine::GameObject& frame = Area("Frame");
    frame.AddComponent<SafeArea>(def);
    return *frame.GetComponent<engine::ui::RectTransform>();
  }
};

TEST_F(SafeAreaTest, FitsTheSafeAreaAndLeavesRoomForTheBanner) {
  // The screen is 1280 × 720 with a notch strip of 40 pixels on the left and 20 at the bottom.
  engine.App().safeArea = {40, 20, 1240, 700};
  // One fit: whether a banner is loaded and on which side, the component's options, and the
  // rectangle to expect. Ignoring an edge zeroes only x or y, so the width and height stay 1240
  // and 700.
  struct Case {
    const char* name;
    bool banner;
    bool isTop;
    SafeArea::Def def;
    engine::Rect rect;  // expected, before the banner's height comes off
  };
  const Case cases[] = {
      {"no banner", false, false, {}, {40, 20, 1240, 700}},
      {"ignoring the notches", false, false, {.needIgnoreX = true, .needIgnoreY = true}, {0, 0, 1240, 700}},
      {"banner at the bottom", true, false, {}, {40, 20, 1240, 700}},
      {"banner at the top", true, true, {}, {40, 20, 1240, 700}},
  };
  // Cases without a banner come first, because the service is shared by the whole loop and nothing
  // here takes its banner away again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float banner = 0;
    if (c.banner) {
      models::AdsData data;
      data.Banner = Banner(c.isTop);
      Service().Init(data, false);
      Settle();
      banner = Service().GetBannerHeight();
      // Without this check a banner that failed to load would let its case pass as one without a
      // banner.
      ASSERT_GT(banner, 0);
    }
    engine::ui::RectTransform& rect = Framed(c.def);
    Frame(FRAME);
    // With y counted from the bottom, a bottom banner of height b gives y = 20 + b and height 700
    // - b, so the top edge stays at 720. A top banner leaves y at 20 and lowers the top edge to
    // 720 - b.
    const engine::Rect expected{c.rect.x, c.rect.y + (c.isTop ? 0 : banner), c.rect.width, c.rect.height - banner};
    EXPECT_EQ(SafeArea::Rect(), expected);
    // Anchors are shares of the screen: a left edge at 40 gives 40 / 1280 = 0.03125.
    EXPECT_NEAR(rect.AnchorMin().x, expected.x / 1280, 1e-5f);
    EXPECT_NEAR(rect.AnchorMin().y, expected.y / 720, 1e-5f);
    EXPECT_NEAR(rect.AnchorMax().x, expected.XMax() / 1280, 1e-5f);
    EXPECT_NEAR(rect.AnchorMax().y, expected.YMax() / 720, 1e-5f);
    EXPECT_TRUE(Logged(Log::LogType::DEBUG, "SafeArea.ApplySafeArea ScreenSize w = 1280     h = 720"));
    if (c.banner) {
      // Every banner change applies again, to the same rectangle.
      Service().BannerToTop();
      Service().BannerToBottom();
      // Ends on the side the case began with, so the same expected rectangle holds. It would not
      // if each change took the banner's height off the previous result.
      if (c.isTop) Service().BannerToTop();
      Frame(FRAME);
      EXPECT_EQ(SafeArea::Rect(), expected);
    }
    // Removed before the next case, since SafeArea::Rect() is shared by all instances and a
    // leftover one would write to it too.
    rect.Owner().Destroy();
    Frame(FRAME);
  }
}

TEST_F(SafeAreaTest, FollowsAChangedSafeArea) {
  engine::ui::RectTransform& rect = Framed();
  Frame(FRAME);
  EXPECT_EQ(rect.AnchorMin(), (engine::Vector2{0, 0}));
  // No banner event follows, so the change can only be picked up by the check in Update; half the
  // width gives 640 / 1280 = 0.5.
  engine.App().safeArea = {0, 0, 640, 720};
  Frame(FRAME);
  EXPECT_EQ(rect.AnchorMax(), (engine::Vector2{0.5f, 1}));
}

}  // namespace
}  // namespace org::vandrel::framework::scene::testing
