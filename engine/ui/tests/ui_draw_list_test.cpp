// The UI's draw list: quads in tree order, cut by their masks, and each label's glyphs as a run.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/rect_mask.h"
#include "engine/ui/tests/ui_fixture.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"

namespace engine::ui {
namespace {

class UiDrawListTest : public testing::UiFixture {
 protected:
  // The same list is refilled on each call, so a reference kept from an earlier call shows the
  // newest build, not the old one.
  const UiDrawList& Built() {
    Frame();
    builder.Build(engine, list);
    return list;
  }
  UiDrawListBuilder builder;
  UiDrawList list;
};

// Checking the corners is enough: the area is a rectangle, so a quad whose corners are inside lies
// inside as a whole.
bool Inside(const UiQuad& quad, Rect area) {
  return std::all_of(quad.corners.begin(), quad.corners.end(), [&](Vector2 p) { return area.Contains(p); });
}

TEST_F(UiDrawListTest, MasksClipTheirSubtreeAndNothingAfterIt) {
  UiRoot& root = MakeRoot();
  Element(root, "Back", {0, 0, 1000, 500});
  RectTransform& viewport = Element(root, "Viewport", {100, 100, 200, 100});
  viewport.Owner().AddComponent<RectMask>();
  RectTransform& inner = Element(viewport, "Inner", {50, 50, 300, 300});  // reaches past the mask
  Element(inner, "Deeper", {0, 0, 10, 10});
  Element(root, "After", {0, 0, 10, 10});
  const UiDrawList& drawn = Built();
  ASSERT_EQ(drawn.quads.size(), 5u);
  // Quads 0 and 1 are the back and the viewport, 2 and 3 the inner element and the one below it, 4
  // the last element. The root has no image and adds no quad. A new span begins where the clip
  // changes, so the last element opens a third one.
  ASSERT_EQ(drawn.spans.size(), 3u);
  EXPECT_FALSE(drawn.spans[0].clip) << "the back and the viewport's own image";
  EXPECT_EQ(drawn.spans[0].count, 2u);
  ASSERT_TRUE(drawn.spans[1].clip);
  EXPECT_EQ(*drawn.spans[1].clip, (Rect{100, 100, 200, 100}));
  EXPECT_EQ(drawn.spans[1].count, 2u);
  EXPECT_FALSE(drawn.spans[2].clip);
  EXPECT_EQ(drawn.spans[2].first, 4u);
  EXPECT_TRUE(Inside(drawn.quads[1], {100, 100, 200, 100}));
  EXPECT_EQ(drawn.quads[2].corners[0], (Vector2{150, 150})) << "screen pixels from the lower-left corner";

  // A mask inside a mask cuts to both.
  RectTransform& nested = Element(viewport, "Nested", {150, 50, 100, 100});
  nested.Owner().AddComponent<RectMask>();
  Element(nested, "Leaf", {0, 0, 10, 10});
  const UiDrawList& again = Built();
  // Nested covers 250..350 by 150..250 and the viewport 100..300 by 100..200, which leaves
  // 250..300 by 150..200. The search can go by a width of 50 because the viewport's own clip is
  // 200 wide.
  const auto leaf = std::find_if(again.spans.begin(), again.spans.end(),
                                 [](const UiClipSpan& span) { return span.clip && span.clip->width == 50; });
  ASSERT_NE(leaf, again.spans.end());
  EXPECT_EQ(*leaf->clip, (Rect{250, 150, 50, 50}));
}

TEST_F(UiDrawListTest, ALabelIsARunOfGlyphsOverItsBackdropKeptUntilItChanges) {
  UiRoot& root = MakeRoot();
  RectTransform& box = Element(root, "Box", {100, 100, 400, 100});
  Text& label = box.Owner().CreateChild("Label").AddComponent<Text>();
  RectTransform& labelRect = label.Owner().AddComponent<RectTransform>();
  labelRect.SetAnchors({0, 0}, {1, 1});
  label.SetText("Stage 12");
  label.SetAlignment(TextAlignment::MIDDLE_CENTER);
  const UiDrawList& drawn = Built();
  if (!drawn.font) GTEST_SKIP() << "no font on this machine";
  ASSERT_EQ(drawn.glyphRuns.size(), 1u);
  const UiGlyphRun run = drawn.glyphRuns[0];
  EXPECT_EQ(run.text, "Stage 12");
  // Eight characters, but the space draws nothing.
  EXPECT_EQ(run.count, 7u) << "one quad a visible glyph";
  for (std::size_t i = run.first; i < run.first + run.count; ++i) {
    EXPECT_EQ(drawn.quads[i].kind, UiQuadKind::GLYPH);
    EXPECT_TRUE(Inside(drawn.quads[i], {100, 100, 400, 100})) << i;
  }

  // Building again, or moving the label, reuses its glyphs and lays nothing out again.
  const std::size_t layouts = root.LayoutCount();
  box.SetAnchoredPosition({150, 120});
  const UiDrawList& moved = Built();
  EXPECT_TRUE(Inside(moved.quads[moved.glyphRuns[0].first], {150, 120, 400, 100}));
  EXPECT_EQ(builder.GlyphLayoutCount(), 1u);
  EXPECT_EQ(root.LayoutCount(), layouts);
  // A resize since the last frame is laid out before drawing.
  engine.App().screenWidth = 2000;
  // Build is called without a frame before it, so the one extra layout counted below has to come
  // from the build itself.
  builder.Build(engine, list);
  EXPECT_EQ(root.LayoutCount(), layouts + 1);

  label.SetShadow({0, 0, 0, 1}, {2, -2});
  // Seven shadow quads plus seven glyphs. Adding the shadow costs one new glyph layout, the second
  // for this builder.
  EXPECT_EQ(Built().glyphRuns[0].count, 14u) << "the shadow's copies come first";
  EXPECT_EQ(builder.GlyphLayoutCount(), 2u);
  // A fade recolours the glyphs and their shadow in place.
  label.SetColor({1, 0, 0, 0.5f});
  const UiDrawList& faded = Built();
  EXPECT_EQ(builder.GlyphLayoutCount(), 2u);
  // The shadow's own alpha of 1 is multiplied by the label's 0.5. The glyphs themselves start
  // seven quads into the run, after the shadow copies.
  EXPECT_EQ(faded.quads[faded.glyphRuns[0].first].color, (Color{0, 0, 0, 0.5f})) << "shadow";
  EXPECT_EQ(faded.quads[faded.glyphRuns[0].first + 7].color, (Color{1, 0, 0, 0.5f})) << "glyph";
  label.SetText("Stage 3");
  // Six visible glyphs, doubled by the shadow that is still set.
  EXPECT_EQ(Built().glyphRuns[0].count, 12u);
  box.Owner().SetActive(false);
  EXPECT_TRUE(Built().glyphRuns.empty());
}

}  // namespace
}  // namespace engine::ui
