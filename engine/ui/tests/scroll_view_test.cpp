// Dragging a scroll view's content, keeping it in bounds, and taps on items inside it.

#include "engine/ui/button.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/tests/ui_fixture.h"

namespace engine::ui {
namespace {

using testing::UiFixture;

// A 200 x 100 viewport (pixels 400..600 by 200..300) onto a 200 x 400 list hung from its top,
// with a button in the list's first 50 units.
class ScrollViewTest : public UiFixture {
 protected:
  ScrollViewTest() {
    GameObject& viewObject = root.Owner().CreateChild("Scroll");
    viewport = &viewObject.AddComponent<RectTransform>();
    viewport->SetSizeDelta({200, 100});
    viewObject.AddComponent<Image>();
    viewObject.AddComponent<RectMask>();
    scroll = &viewObject.AddComponent<ScrollView>();
    scroll->SetHorizontal(false);

    content = &viewObject.CreateChild("Content").AddComponent<RectTransform>();
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0, 1});
    content->SetSizeDelta({0, 400});
    scroll->SetContent(content);
    scroll->OnValueChanged().Subscribe([this](Vector2 position) { reported.push_back(position.y); });

    GameObject& item = Element(*content, "Item", {0, 0, 200, 50}).Owner();
    item.GetComponent<RectTransform>()->SetAnchors({0, 1}, {0, 1});
    item.GetComponent<RectTransform>()->SetPivot({0, 1});
    button = &item.AddComponent<Button>();
    button->OnClick().Subscribe([this] { ++clicks; });
    Frame();
  }

  UiRoot& root = MakeRoot();
  RectTransform* viewport = nullptr;
  RectTransform* content = nullptr;
  ScrollView* scroll = nullptr;
  Button* button = nullptr;
  int clicks = 0;
  std::vector<float> reported;
};

TEST_F(ScrollViewTest, DragMovesTheContentWithinItsBounds) {
  EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1) << "the top is in view";

  // The drag begins 15 pixels up; from there the content follows the pointer.
  Drag({500, 250}, {530, 325}, 5);
  EXPECT_EQ(content->AnchoredPosition(), (Vector2{0, 60})) << "x stays: horizontal scrolling is off";
  EXPECT_NEAR(scroll->NormalizedPosition().y, 0.8f, 1e-5f);
  ASSERT_FALSE(reported.empty());
  EXPECT_NEAR(reported.back(), 0.8f, 1e-5f);

  Drag({500, 210}, {500, 1200});
  EXPECT_EQ(content->AnchoredPosition(), (Vector2{0, 300})) << "the bottom stops at the viewport's bottom";
  EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 0);
  Drag({500, 290}, {500, -900});
  EXPECT_EQ(content->AnchoredPosition(), (Vector2{0, 0})) << "the top stops at the viewport's top";
  EXPECT_FALSE(scroll->IsDragging());
}

TEST_F(ScrollViewTest, NormalizedPositionAndSizeChangesStayInBounds) {
  scroll->SetNormalizedPosition({0, 0.5f});
  EXPECT_EQ(content->AnchoredPosition(), (Vector2{0, 150}));
  EXPECT_EQ(reported, (std::vector<float>{0.5f}));

  // Shrinking the list below the viewport's height brings it back to the top next frame.
  content->SetSizeDelta({0, 60});
  Frame();
  EXPECT_EQ(content->AnchoredPosition(), (Vector2{0, 0}));
  content->SetAnchoredPosition({0, -30});
  Frame();
  EXPECT_EQ(content->AnchoredPosition(), (Vector2{0, 0}));
}

TEST_F(ScrollViewTest, TapClicksAnItemButDraggingFromItScrolls) {
  Tap({500, 290});
  EXPECT_EQ(clicks, 1);

  Pointer(PointerPhase::DOWN, {500, 290});
  Frame();
  EXPECT_TRUE(button->IsPressed());
  Pointer(PointerPhase::MOVE, {500, 240});
  Frame();
  EXPECT_FALSE(button->IsPressed()) << "the scroll took the drag and released the item";
  Pointer(PointerPhase::UP, {500, 240});
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(content->AnchoredPosition(), (Vector2{0, 0})) << "dragging down at the top stays put";
}

TEST_F(ScrollViewTest, ItemsScrolledOutOfTheViewportCannotBeTapped) {
  scroll->SetNormalizedPosition({0, 0});  // the item is now 300 units above the viewport's top
  const Rect item = button->Owner().GetComponent<RectTransform>()->ScreenRect();
  EXPECT_FLOAT_EQ(item.y, 550);
  EXPECT_EQ(eventSystem->Raycast({500, 560}), nullptr);

  scroll->SetNormalizedPosition({0, 0.95f});  // the item's lower half shows at the top
  Tap({500, 295});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::ui
