/*
 * Exercises markup parsing and UTF-8 decoding on fixed strings, line layout with a real font, and
 * outline and shadow copies on hand-made boxes. Only the layout cases need font files, and their
 * fixture skips them when loading fails. Layout coordinates have y up, so a later line has smaller
 * values. Placement checks on real glyphs allow a few units of slack, because a glyph's box does
 * not fill its advance exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/font_atlas.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_layout.h"

namespace engine::text {
namespace {

// Each character beyond ASCII becomes one '#', so the result has one char per codepoint and
// compares with plain strings.
std::string Narrow(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '#');
  return out;
}

TEST(RichTextTest, MarkupSplitsRunsAndAnythingElseIsShownAsWritten) {
  const Color base{1, 1, 1, 0.5f};
  struct Case {
    const char* text;
    bool markup;
    std::vector<std::string> runs;
  };
  // Only the texts of the runs are compared here. In the case with "1 < 2" the first '<' pairs
  // with the '>' of a closing tag that has nothing to close, so both must survive as text within a
  // single run.
  const Case cases[] = {
      {"<color=#FF0000><b>[E]:</b> Title</color> rest", true, {"[E]:", " Title", " rest"}},
      {"<color=#FF0000>red</color>", false, {"<color=#FF0000>red</color>"}},
      {"a <unknown> b", true, {"a <unknown> b"}},
      {"<color=nope>x</color>", true, {"<color=nope>x</color>"}},
      {"1 < 2 and </b> stays", true, {"1 < 2 and </b> stays"}},
      {"<size=20>big</size>small", true, {"big", "small"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> got;
    for (const TextRun& run : ParseRichText(c.text, base, c.markup)) got.push_back(Narrow(run.text));
    EXPECT_EQ(got, c.runs) << c.text;
  }
  // Makes four runs: x bold and coloured, y coloured, z plain and w at size 20.
  const std::vector<TextRun> styled = ParseRichText("<color=#FF000080><b>x</b>y</color>z<size=20>w</size>", base, true);
  ASSERT_EQ(styled.size(), 4u);
  EXPECT_TRUE(styled[0].bold);
  EXPECT_FALSE(styled[1].bold);
  EXPECT_FLOAT_EQ(styled[0].color.r, 1);
  EXPECT_FLOAT_EQ(styled[0].color.g, 0);
  // The alpha byte 0x80 is 128, so the expected value is about 0.251.
  EXPECT_NEAR(styled[0].color.a, 0.5f * 128 / 255, 1e-4) << "the label's alpha multiplies the markup's";
  EXPECT_EQ(styled[2].color, base) << "closing the colour restores the label's";
  EXPECT_FLOAT_EQ(styled[3].size, 20);
}

TEST(RichTextTest, Utf8DecodesCyrillicAndMarksBrokenBytes) {
  EXPECT_EQ(DecodeUtf8("Щит"), U"Щит");
  // The literal is split because a 'b' directly behind \xFF would be read as another hex digit.
  EXPECT_EQ(DecodeUtf8("a\xFF" "b"), U"a\uFFFDb");
  // 0xD0 announces two bytes, but the text ends after one.
  EXPECT_EQ(DecodeUtf8("\xD0"), U"\uFFFD") << "a sequence cut short";
  Color color;
  EXPECT_TRUE(ParseColor("#0f0", color));
  // Each short digit is doubled, so f becomes 255 and the green is exactly 1; without alpha digits
  // the colour is opaque.
  EXPECT_EQ(color, (Color{0, 1, 0, 1}));
  EXPECT_FALSE(ParseColor("#12345", color));
}

// Loads the default faces anew for each test. A skip in SetUp keeps the test body from running, so
// the bodies can use `font` without checking it.
class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    font = FontAtlas::Load(FontAtlas::DEFAULT_REGULAR, FontAtlas::DEFAULT_BOLD, error);
    if (!font) GTEST_SKIP() << error;
  }
  // Markup is on and the base colour is white. The default size of 20 is half of BAKE_SIZE, so
  // atlas measures are halved.
  std::vector<GlyphQuad> Layout(const std::string& text, TextAlignment alignment, Rect rect, float size = 20) {
    return LayoutText(*font, ParseRichText(text, Color::White(), true), size, alignment, rect);
  }
  std::unique_ptr<FontAtlas> font;
};

TEST_F(TextLayoutTest, WordsWrapInsideTheRectangleAndLinesFollowTheAlignment) {
  const Rect rect{0, 0, 120, 200};
  const auto oneLine = Layout("one two", TextAlignment::UPPER_LEFT, {0, 0, 1000, 200});
  const auto wrapped = Layout("one two three four five", TextAlignment::UPPER_LEFT, rect);
  // Six letters make six boxes; the space moves the pen but yields none.
  ASSERT_EQ(oneLine.size(), 6u);
  float lowest = 1e9f;
  for (const GlyphQuad& q : wrapped) {
    EXPECT_LE(q.box.XMax(), rect.XMax() + 1) << "a glyph passed the right edge";
    EXPECT_GE(q.box.x, rect.x - 1);
    lowest = std::min(lowest, q.box.y);
  }
  // The lowest box must reach under the second line. With a line height of 40 atlas pixels, two
  // lines at size 20 take 40 units, so the limit would be 160.
  EXPECT_LT(lowest, 200 - 2 * font->LineHeight() * 20 / FontAtlas::BAKE_SIZE) << "three lines or more";
  EXPECT_GT(oneLine.front().box.YMax(), 200 - 20) << "upper alignment starts at the top";

  // Centred text sits around the middle both ways; right-aligned text ends at the right edge.
  const auto centred = Layout("Hi", TextAlignment::MIDDLE_CENTER, {-50, -50, 100, 100});
  ASSERT_EQ(centred.size(), 2u);
  // The middle of the inked width, from the first box's left edge to the last one's right edge.
  const float middleX = (centred.front().box.x + centred.back().box.XMax()) / 2;
  EXPECT_NEAR(middleX, 0, 3);
  // The letter must straddle y = 0, the middle of the rectangle.
  EXPECT_LT(centred.front().box.y, 0);
  EXPECT_GT(centred.front().box.YMax(), 0);
  const auto right = Layout("Hi", TextAlignment::LOWER_RIGHT, {0, 0, 100, 100});
  EXPECT_NEAR(right.back().box.XMax(), 100, 3);
  EXPECT_LT(right.back().box.y, 20);

  // An explicit break starts a new line even with room to spare; a long word breaks where it must.
  const auto broken = Layout("a\nb", TextAlignment::UPPER_LEFT, {0, 0, 1000, 200});
  ASSERT_EQ(broken.size(), 2u);
  // The top of the second line's letter may not rise more than a unit above the bottom of the
  // first line's.
  EXPECT_LT(broken[1].box.YMax(), broken[0].box.y + 1);
  // There is no space to break after, so the lines must split between letters.
  for (const GlyphQuad& q : Layout("Щщщщщщщщщщщщщщщщ", TextAlignment::UPPER_LEFT, {0, 0, 60, 400}))
    EXPECT_LE(q.box.XMax(), 61);
}

TEST(TextBackdropTest, TheOutlineCoversABandOfItsWidthAroundEvenAThinStroke) {
  // A dot narrower than the outline is the hard case: copies on one ring alone leave holes.
  const Rect stroke{0, 0, 3, 3};
  const std::vector<GlyphQuad> glyphs{{.box = stroke, .color = Color::White()}};
  const Color dark{0, 0, 0, 0.8f};
  // These widths lead to 1, 2, 3 and 6 rings, so both the single ring and the filled band are
  // covered.
  for (float width : {1.5f, 3.0f, 6.0f, 12.0f}) {
    const std::vector<GlyphQuad> copies = LayoutBackdrop(glyphs, {.outlineColor = dark, .outlineWidth = width});
    // A point counts as covered when it lies in at least one copy's box, edges included.
    auto covered = [&](Vector2 p) {
      for (const GlyphQuad& q : copies)
        if (p.x >= q.box.x && p.x <= q.box.XMax() && p.y >= q.box.y && p.y <= q.box.YMax()) return true;
      return false;
    };
    for (const GlyphQuad& q : copies) EXPECT_EQ(q.color, dark);
    // Points at a given distance from the stroke, all round: off an edge's middle or a corner.
    for (int i = 0; i < 48; ++i) {
      // Steps of 7.5 degrees, a full turn in 48.
      const float angle = 6.2831853f * static_cast<float>(i) / 48;
      const Vector2 direction{std::cos(angle), std::sin(angle)};
      // Picks where on the stroke to start: the far side along each axis, or the middle when the
      // direction has almost no part in that axis. Straight right starts at (3, 1.5), a diagonal
      // at a corner. The threshold absorbs rounding in the sine and cosine.
      auto pick = [](float d, float low, float high) { return d > 1e-3f ? high : d < -1e-3f ? low : (low + high) / 2; };
      const Vector2 from{pick(direction.x, stroke.x, stroke.XMax()), pick(direction.y, stroke.y, stroke.YMax())};
      // Out from a sharp corner the copies reach at least 0.7 of the width.
      for (float share = 0.05f; share <= 0.7f; share += 0.05f)
        EXPECT_TRUE(covered(from + direction * (width * share))) << "width " << width << ", " << share << " out at " << i;
      // No copy moves further than the width, so a point 1.05 widths out must stay bare.
      EXPECT_FALSE(covered(from + direction * (width * 1.05f))) << "width " << width << " reaches past itself at " << i;
    }
  }
}

TEST(TextBackdropTest, TheShadowGoesUnderTheOutlineAndClearOrEmptyPartsAreLeftOut) {
  const std::vector<GlyphQuad> glyphs{{.box = {0, 0, 10, 20}}, {.box = {12, 0, 10, 20}}};
  const Color shadow{0, 0, 0, 0.4f}, outline{0.1f, 0.1f, 0.2f, 1};
  const std::vector<GlyphQuad> both =
      LayoutBackdrop(glyphs, {.outlineColor = outline, .outlineWidth = 2, .shadowColor = shadow, .shadowOffset = {1, -3}});
  // The shadow accounts for two boxes, one per glyph; more than that shows that the outline was
  // added as well.
  ASSERT_GT(both.size(), 2u);
  // The shadow copies must come first and in glyph order.
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(both[i].color, shadow);
    EXPECT_FLOAT_EQ(both[i].box.x, glyphs[i].box.x + 1);
    EXPECT_FLOAT_EQ(both[i].box.y, glyphs[i].box.y - 3);
  }
  for (std::size_t i = 2; i < both.size(); ++i) EXPECT_EQ(both[i].color, outline);

  EXPECT_TRUE(LayoutBackdrop(glyphs, {}).empty()) << "neither asked for";
  EXPECT_TRUE(LayoutBackdrop(glyphs, {.outlineColor = Color::Clear(), .outlineWidth = 3, .shadowColor = Color::Clear(),
                                      .shadowOffset = {2, 2}}).empty())
      << "both clear";
  // NaN fails the width comparison and must count as no outline, before a ring count is computed
  // from it. The shadow has a colour but is given no offset.
  EXPECT_TRUE(LayoutBackdrop(glyphs, {.outlineColor = outline, .outlineWidth = std::nanf(""), .shadowColor = shadow}).empty())
      << "no width and no offset";
}

TEST(TextBackdropTest, RecolouringKeepsThePlacesUnlessAPartComesOrGoes) {
  const std::vector<GlyphQuad> glyphs{{.box = {0, 0, 10, 20}}, {.box = {12, 0, 10, 20}}};
  const TextBackdrop laidOut{.outlineColor = {0, 0, 0, 1}, .outlineWidth = 2, .shadowColor = {0, 0, 0, 0.5f},
                             .shadowOffset = {1, -3}};
  const std::vector<GlyphQuad> original = LayoutBackdrop(glyphs, laidOut);
  TextBackdrop faded = laidOut;
  // Both new alphas stay above zero, so the same parts exist and only their colours change.
  faded.outlineColor = {1, 0, 0, 0.3f};
  faded.shadowColor = {0, 0, 1, 0.2f};
  std::vector<GlyphQuad> copies = original;
  ASSERT_TRUE(RecolorBackdrop(copies, glyphs.size(), faded));
  // Recolouring must give exactly what a new layout with the changed colours gives.
  const std::vector<GlyphQuad> fresh = LayoutBackdrop(glyphs, faded);
  ASSERT_EQ(copies.size(), fresh.size());
  for (std::size_t i = 0; i < copies.size(); ++i) {
    EXPECT_EQ(copies[i].box, fresh[i].box) << i;
    EXPECT_EQ(copies[i].color, fresh[i].color) << i;
  }

  const TextBackdrop noShadow{laidOut.outlineColor, 2, Color::Clear(), {1, -3}};
  const TextBackdrop noOutline{Color::Clear(), 2, laidOut.shadowColor, {1, -3}};
  // The original holds 18 boxes: 2 for the shadow and 2 × 8 for the outline. Without the shadow 16
  // are expected and without the outline 2, so neither change can be made in place.
  for (const auto& [what, changed] : {std::pair{"shadow cleared", noShadow}, std::pair{"outline cleared", noOutline}}) {
    std::vector<GlyphQuad> kept = original;
    EXPECT_FALSE(RecolorBackdrop(kept, glyphs.size(), changed)) << what;
    EXPECT_EQ(kept.size(), original.size()) << what;
  }
  // A clear outline leaves no copies to recolour, while `laidOut` calls for 18.
  std::vector<GlyphQuad> none = LayoutBackdrop(glyphs, {.outlineColor = Color::Clear(), .outlineWidth = 2});
  EXPECT_FALSE(RecolorBackdrop(none, glyphs.size(), laidOut)) << "an outline shown again must be placed";
}

}  // namespace
}  // namespace engine::text
