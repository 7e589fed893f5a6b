// Layout runs only where something changed, and what it leaves matches a layout from scratch.

#include <functional>
#include <vector>

#include "engine/ui/tests/ui_fixture.h"

namespace engine::ui {
namespace {

using testing::UiFixture;

class RelayoutTest : public UiFixture {
 protected:
  RelayoutTest() {
    // Root > Panel (stretched with margins) > Child (along the panel's top); Root > Bystander.
    panel = &Element(root, "Panel", {50, 50, 600, 300});
    panel->SetAnchors({0, 0}, {1, 1});
    panel->SetSizeDelta({-100, -100});
    child = &Element(*panel, "Child", {0, 0, 80, 40});
    child->SetAnchors({0.5f, 1}, {0.5f, 1});
    child->SetPivot({0.5f, 1});
    bystander = &Element(root, "Bystander", {10, 10, 30, 30});
    Frame();
  }

  // The transforms the incremental layout left equal those of a whole new layout.
  void ExpectSameAsFromScratch() {
    const std::vector<RectTransform*> rects{panel, child, bystander};
    std::vector<Vector3> kept;
    for (const RectTransform* rect : rects) kept.push_back(rect->GetTransform().LocalPosition());
    root.ApplyLayout();
    for (std::size_t i = 0; i < rects.size(); ++i)
      EXPECT_EQ(rects[i]->GetTransform().LocalPosition(), kept[i]) << rects[i]->Owner().Name();
  }

  UiRoot& root = MakeRoot();
  RectTransform* panel = nullptr;
  RectTransform* child = nullptr;
  RectTransform* bystander = nullptr;
};

struct MutatorCase {
  const char* name;
  std::function<void()> change;
  bool relaysChild;      // the child's place must be written again
  bool relaysBystander;  // and the rest of the tree's
};

TEST_F(RelayoutTest, EachChangeLaysOutWhatDependsOnItAndEqualValuesNothing) {
  GameObject& outside = scene.CreateObject("Outside");
  const std::vector<MutatorCase> cases = {
      {"panel anchor min", [&] { panel->SetAnchorMin({0.1f, 0}); }, true, false},
      {"panel anchor max", [&] { panel->SetAnchorMax({0.9f, 1}); }, true, false},
      {"panel anchors", [&] { panel->SetAnchors({0, 0.2f}, {1, 0.8f}); }, true, false},
      {"panel pivot", [&] { panel->SetPivot({0.5f, 0.5f}); }, true, false},
      {"panel size delta", [&] { panel->SetSizeDelta({-40, -100}); }, true, false},
      {"panel size", [&] { panel->SetSize({500, 200}); }, true, false},
      {"child anchored position", [&] { child->SetAnchoredPosition({5, -5}); }, true, false},
      {"screen size", [&] { engine.App().screenWidth = 1200; }, true, true},
      {"root scale factor", [&] { root.SetScaleFactor(2); }, true, true},
      {"root scale mode", [&] { root.SetScaleMode(ScaleMode::SCALE_WITH_SCREEN); }, true, true},
      {"child moved under the root", [&] { child->Owner().SetParent(&root.Owner(), false); }, true, false},
      {"child moved under a plain object in the tree",
       [&] { child->Owner().SetParent(&panel->Owner().CreateChild("Plain"), false); }, true, false},
      {"same anchor min", [&] { panel->SetAnchorMin({0, 0}); }, false, false},
      {"same anchors", [&] { panel->SetAnchors({0, 0}, {1, 1}); }, false, false},
      {"same pivot", [&] { panel->SetPivot({0, 0}); }, false, false},
      {"same size delta", [&] { panel->SetSizeDelta({-100, -100}); }, false, false},
      {"same size", [&] { panel->SetSize(panel->Size()); }, false, false},
      {"same anchored position", [&] { child->SetAnchoredPosition(child->AnchoredPosition()); }, false, false},
      {"same screen", [&] { engine.App().screenWidth = SCREEN_WIDTH; }, false, false},
      {"same scale factor", [&] { root.SetScaleFactor(1); }, false, false},
      {"a reference resolution that constant scaling ignores", [&] { root.SetReferenceResolution({500, 500}); },
       false, false},
      {"the panel's own scale", [&] { panel->GetTransform().SetLocalScale(2); }, false, false},
      {"an object outside the tree moved", [&] { outside.GetTransform().SetLocalPosition({1, 2, 3}); }, false, false},
  };
  for (const MutatorCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Back to the fixture's tree: whatever the last case changed is put back.
    child->Owner().SetParent(&panel->Owner(), false);
    panel->SetAnchors({0, 0}, {1, 1});
    panel->SetPivot({0, 0});
    panel->SetSizeDelta({-100, -100});
    panel->GetTransform().SetLocalScale(1);
    engine.App().screenWidth = SCREEN_WIDTH;
    root.SetScaleMode(ScaleMode::CONSTANT);
    root.SetScaleFactor(1);
    Frame();
    const std::size_t childBefore = child->LayoutCount(), bystanderBefore = bystander->LayoutCount();
    c.change();
    Frame();
    Frame();
    EXPECT_EQ(child->LayoutCount() > childBefore, c.relaysChild);
    EXPECT_EQ(bystander->LayoutCount() > bystanderBefore, c.relaysBystander);
    ExpectSameAsFromScratch();
  }
}

TEST_F(RelayoutTest, ATreeNobodyTouchesIsNotLaidOutAgain) {
  UiRoot& other = MakeRoot("Other");
  RectTransform& elsewhere = Element(other, "Elsewhere", {0, 0, 10, 10});
  Frame();
  const std::size_t rootLayouts = root.LayoutCount(), childLayouts = child->LayoutCount();
  for (int i = 0; i < 5; ++i) {
    elsewhere.SetSizeDelta({10.0f + static_cast<float>(i), 10});
    elsewhere.Owner().CreateChild("Spark").AddComponent<RectTransform>();
    Frame();
  }
  EXPECT_EQ(root.LayoutCount(), rootLayouts);
  EXPECT_EQ(child->LayoutCount(), childLayouts);
}

TEST_F(RelayoutTest, ObjectsThatComeInAreLaidOutEvenWhenTheCountOfChildrenStaysTheSame) {
  // Built outside any tree, to sit in the upper-right corner of whatever it goes into.
  GameObject& stray = scene.CreateObject("Stray");
  RectTransform& strayRect = stray.AddComponent<RectTransform>();
  strayRect.SetAnchors({1, 1}, {1, 1});
  strayRect.SetPivot({1, 1});
  strayRect.SetSizeDelta({20, 20});
  Frame();
  // In one frame the child leaves the panel and the stray takes its place.
  child->Owner().SetParent(nullptr, false);
  stray.SetParent(&panel->Owner(), false);
  Frame();
  // The panel spans pixels 50..950 by 50..450.
  EXPECT_EQ(strayRect.ScreenRect(), (Rect{930, 430, 20, 20}));
  ExpectSameAsFromScratch();
}

TEST_F(RelayoutTest, ElementsBelowSeeTheirParentGainAndLoseItsRectangle) {
  // A plain object at the screen's centre holds an element pinned to its parent's lower-left corner.
  GameObject& holder = root.Owner().CreateChild("Holder");
  RectTransform& pinned = Element(holder, "Pinned", {0, 0, 10, 10});
  Frame();
  EXPECT_EQ(pinned.ScreenRect(), (Rect{500, 250, 10, 10}));

  RectTransform& holderRect = holder.AddComponent<RectTransform>();
  holderRect.SetSizeDelta({200, 100});
  EXPECT_EQ(pinned.ScreenRect(), (Rect{400, 200, 10, 10}));
  holderRect.Destroy();
  Frame();
  EXPECT_EQ(pinned.ScreenRect(), (Rect{500, 250, 10, 10}));

  // Set up while inactive, before it wakes, a new rectangle counts for the elements below too.
  holder.SetActive(false);
  holder.AddComponent<RectTransform>().SetSizeDelta({400, 200});
  EXPECT_EQ(pinned.ScreenRect(), (Rect{300, 150, 10, 10}));
}

TEST_F(RelayoutTest, AnElementMovedAcrossRootsAndNestedRootsFollowTheirOwnTrees) {
  // A second root at twice the scale, and a third nested inside the panel.
  UiRoot& big = MakeRoot("Big", 1);
  big.SetScaleFactor(2);
  UiRoot& nested = panel->Owner().CreateChild("Nested").AddComponent<UiRoot>();
  nested.SetScaleFactor(0.5f);
  RectTransform& full = nested.Owner().CreateChild("Full").AddComponent<RectTransform>();
  full.SetAnchors({0, 0}, {1, 1});
  full.SetSizeDelta({0, 0});
  Frame();

  child->Owner().SetParent(&big.Owner(), false);
  EXPECT_EQ(child->ParentRect(), big.RootRect()) << "the new parent counts at once";
  Frame();
  // Anchored at the top centre of the 500 x 250 unit screen, 80 x 40 units: pixels doubled.
  EXPECT_EQ(child->ScreenRect(), (Rect{420, 420, 160, 80}));
  EXPECT_EQ(child->Root(), &big);

  // A change in the outer tree moves the nested root's parent; the nested tree still covers the screen.
  const std::size_t nestedLayouts = nested.LayoutCount();
  panel->SetSizeDelta({-300, -200});
  Frame();
  EXPECT_EQ(full.ScreenRect(), (Rect{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT}));
  EXPECT_EQ(full.Size(), (Vector2{2000, 1000}));
  // A change inside the nested tree leaves the outer one alone.
  const std::size_t outerLayouts = root.LayoutCount(), panelLayouts = panel->LayoutCount();
  full.SetSizeDelta({-10, -10});
  Frame();
  EXPECT_EQ(root.LayoutCount(), outerLayouts);
  EXPECT_EQ(panel->LayoutCount(), panelLayouts);
  EXPECT_GE(nested.LayoutCount(), nestedLayouts);
}

}  // namespace
}  // namespace engine::ui
