// Resolving layout rectangles against their parents, and keeping transforms in step.

#include "engine/ui/tests/ui_fixture.h"

namespace engine::ui {
namespace {

using testing::UiFixture;

void ExpectRect(Rect actual, Rect expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what << " x";
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what << " y";
  EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what << " width";
  EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what << " height";
}

class LayoutTest : public UiFixture {
 protected:
  LayoutTest() {
    // A 400 x 200 parent in the middle of the 1000 x 500 screen: pixels 300..700 by 150..350.
    GameObject& parentObject = root.Owner().CreateChild("Parent");
    parent = &parentObject.AddComponent<RectTransform>();
    parent->SetSizeDelta({400, 200});
    child = &parentObject.CreateChild("Child").AddComponent<RectTransform>();
  }

  UiRoot& root = MakeRoot();
  RectTransform* parent = nullptr;
  RectTransform* child = nullptr;
};

struct LayoutCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect rect, inParent, onScreen;
};

TEST_F(LayoutTest, AnchorsPivotAndSizeResolveAgainstTheParent) {
  const LayoutCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50},
       {-50, -25, 100, 50}, {-50, -25, 100, 50}, {450, 225, 100, 50}},
      {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50},
       {0, 0, 100, 50}, {-190, -80, 100, 50}, {310, 170, 100, 50}},
      {"upper-right corner inset", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {40, 30},
       {-40, -30, 40, 30}, {155, 65, 40, 30}, {655, 315, 40, 30}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10},
       {-190, -95, 380, 190}, {-190, -95, 380, 190}, {310, 155, 380, 190}},
      {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40},
       {-200, -40, 400, 40}, {-200, 60, 400, 40}, {300, 310, 400, 40}},
      {"off-centre pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {30, -10}, {80, 40},
       {-20, -30, 80, 40}, {10, -40, 80, 40}, {510, 210, 80, 40}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    child->SetAnchors(c.anchorMin, c.anchorMax);
    child->SetPivot(c.pivot);
    child->SetAnchoredPosition(c.anchoredPosition);
    child->SetSizeDelta(c.sizeDelta);
    ExpectRect(child->GetRect(), c.rect, "rect");
    ExpectRect(child->RectInParent(), c.inParent, "in parent");
    ExpectRect(child->ScreenRect(), c.onScreen, "on screen");
    // The transform holds the pivot's place in the parent.
    const Vector3 local = child->GetTransform().LocalPosition();
    EXPECT_NEAR(local.x, c.inParent.x - c.rect.x, 1e-3f);
    EXPECT_NEAR(local.y, c.inParent.y - c.rect.y, 1e-3f);
  }
}

TEST_F(LayoutTest, ChildrenFollowTheirParentAndTheScreen) {
  child->SetAnchors({1, 0}, {1, 1});  // a strip along the parent's right edge
  child->SetPivot({1, 0.5f});
  child->SetSizeDelta({50, 0});

  parent->SetSizeDelta({600, 300});
  // The parent spans 200..800 by 100..400; the strip hugs its right edge.
  ExpectRect(child->ScreenRect(), {750, 100, 50, 300}, "after the parent grew");

  // The screen doubles in width: the centred parent moves with it once the frame has laid out.
  engine.App().screenWidth = 2000;
  Frame();
  ExpectRect(parent->ScreenRect(), {700, 100, 600, 300}, "parent on the wider screen");
  ExpectRect(child->ScreenRect(), {1250, 100, 50, 300}, "child on the wider screen");
}

TEST_F(LayoutTest, AStraightWriteToTheTransformMovesTheAnchoredPosition) {
  child->SetAnchoredPosition({10, 20});
  Transform& transform = child->GetTransform();
  const Vector3 before = transform.LocalPosition();
  transform.SetLocalPosition({before.x + 15, before.y - 5, 3});

  EXPECT_EQ(child->AnchoredPosition(), (Vector2{25, 15}));
  // A later layout keeps the move and the depth instead of snapping back.
  parent->SetSizeDelta({400, 260});
  Frame();
  EXPECT_EQ(child->AnchoredPosition(), (Vector2{25, 15}));
  EXPECT_FLOAT_EQ(transform.LocalPosition().z, 3);
  ExpectRect(child->ScreenRect(), {500 + 25 - 50, 250 + 15 - 50, 100, 100}, "moved child");
}

TEST_F(LayoutTest, MovingToAnotherParentKeepsTheAnchoredPositionOrTheWorldPosition) {
  RectTransform& other = root.Owner().CreateChild("Other").AddComponent<RectTransform>();
  other.SetAnchors({0, 0}, {0, 0});
  other.SetPivot({0, 0});
  other.SetSizeDelta({300, 300});
  other.SetAnchoredPosition({50, 50});  // pixels 50..350
  child->SetSizeDelta({20, 20});
  child->SetAnchoredPosition({40, 0});  // centred in its parent, 40 to the right

  child->Owner().SetParent(&other.Owner(), false);
  Frame();
  EXPECT_EQ(child->AnchoredPosition(), (Vector2{40, 0}));
  ExpectRect(child->ScreenRect(), {50 + 150 + 40 - 10, 50 + 150 - 10, 20, 20}, "kept anchored position");

  child->Owner().SetParent(&parent->Owner(), true);
  Frame();
  ExpectRect(child->ScreenRect(), {230, 190, 20, 20}, "kept world position");
  EXPECT_EQ(child->AnchoredPosition(), (Vector2{-260, -50}));  // from the parent's centre, 500 x 250
}

TEST_F(LayoutTest, ScreenPointsMapIntoAScaledElement) {
  child->SetSizeDelta({100, 50});
  child->SetPivot({0, 0});
  child->GetTransform().SetLocalScale(2);
  // The pivot sits at the screen centre; the doubled rectangle spans 500..700 by 250..350.
  ExpectRect(child->ScreenRect(), {500, 250, 200, 100}, "scaled");
  EXPECT_TRUE(child->ContainsScreenPoint({690, 340}));
  EXPECT_FALSE(child->ContainsScreenPoint({490, 260}));
  const Vector2 local = child->ScreenPointToLocalPoint({600, 270});
  EXPECT_NEAR(local.x, 50, 1e-3f);
  EXPECT_NEAR(local.y, 10, 1e-3f);
  const Vector2 back = child->LocalPointToScreenPoint(local);
  EXPECT_NEAR(back.x, 600, 1e-3f);
  EXPECT_NEAR(back.y, 270, 1e-3f);
}

TEST_F(LayoutTest, SetSizeKeepsStretchedAnchors) {
  child->SetAnchors({0, 0}, {1, 0});  // as wide as the parent, plus the size delta
  child->SetSize({450, 80});
  EXPECT_EQ(child->SizeDelta(), (Vector2{50, 80}));
  EXPECT_EQ(child->Size(), (Vector2{450, 80}));
}

TEST_F(LayoutTest, NonFiniteValuesAreRefusedAndLogged) {
  child->SetAnchoredPosition({5, 6});
  child->SetAnchoredPosition({std::nanf(""), 0});
  child->SetSizeDelta({INFINITY, 1});
  EXPECT_EQ(child->AnchoredPosition(), (Vector2{5, 6}));
  EXPECT_EQ(child->SizeDelta(), (Vector2{100, 100}));
  EXPECT_EQ(errors.size(), 2u);
}

}  // namespace
}  // namespace engine::ui
