#pragma once
// What the UI trees draw in a frame, in screen pixels (lower-left origin), back to front: roots in
// their sort order, each tree parents before children and earlier siblings first. Images are
// rectangles with rounded corners and linear or radial fills; labels are glyphs of the font atlas
// over their shadow and outline (copies of the glyphs in their own colours). Colours carry the
// tints and the opacity groups' alpha; masks cut their subtree to their rectangle, given as the
// clip of a span of quads. A backend draws the quads span by span.

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
namespace engine::text {
class FontAtlas;
struct GlyphQuad;
}  // namespace engine::text

namespace engine::ui {

class Image;
class RectTransform;
class Text;

enum class UiQuadKind { RECT, GLYPH, RADIAL };

struct UiQuad {
  // Screen positions of the box's corners: lower-left, lower-right, upper-right, upper-left in the
  // element's own space (a turned element turns them).
  std::array<Vector2, 4> corners;
  // The box in the element's own units, from the centre of the shape (for rounding and fills).
  Vector2 localMin, localMax;
  // A glyph's area of the atlas, 0..1, at the lower-left and upper-right corners.
  Vector2 uvMin, uvMax;
  Color color;
  UiQuadKind kind = UiQuadKind::RECT;
  Vector2 halfSize;    // of the whole shape, element units
  float radius = 0;    // corner rounding, element units
  float fillStart = 0, fillSweep = 0;  // radial fills, degrees
};

// Quads [first, first + count) are cut to `clip` (pixels); none clips nothing.
struct UiClipSpan {
  std::optional<Rect> clip;
  std::size_t first = 0, count = 0;
};

// The quads of one label: its backdrop copies, then its glyphs.
struct UiGlyphRun {
  std::string text;  // as the label holds it, markup included
  std::size_t first = 0, count = 0;
};

struct UiDrawList {
  std::vector<UiQuad> quads;
  std::vector<UiClipSpan> spans;  // in order, covering every quad
  std::vector<UiGlyphRun> glyphRuns;
  // The atlas the glyph quads sample; null when no font could be loaded. Lives as long as the
  // builder that made the list.
  const text::FontAtlas* font = nullptr;

  void Clear();
};

class UiDrawListBuilder {
 public:
  UiDrawListBuilder();
  ~UiDrawListBuilder();
  UiDrawListBuilder(const UiDrawListBuilder&) = delete;
  UiDrawListBuilder& operator=(const UiDrawListBuilder&) = delete;

  // Fills `out` from the running engine's UI trees as laid out (a root lays out again only what
  // changed since, such as the screen's size). The font is loaded at the first label.
  void Build(const Engine& engine, UiDrawList& out);
  // How many times a label's glyphs and backdrop were laid out: once, then again only when what
  // places them changes (text, size, alignment, box, outline width, shadow offset). Moving the
  // label, building again or a new colour that clears no part does not.
  std::size_t GlyphLayoutCount() const { return _glyphLayouts; }

 private:
  // Where an element's own space (UI units, pivot origin) lands on screen.
  struct Affine {
    Vector2 origin, x, y;
    Vector2 operator()(float px, float py) const { return origin + x * px + y * py; }
  };
  // A label's glyphs and backdrop in its own units, kept while what they are made of stays the same.
  struct CachedLabel;
  static Affine AffineOf(const RectTransform& rect);

  void Walk(GameObject& object, bool isTreeRoot, std::optional<Rect> clip);
  void AddImage(const Image& image);
  void AddText(const Text& text);
  void AddQuad(const Affine& toScreen, Rect box, Vector2 centre, const UiQuad& shape, Rect uv = {});
  const std::vector<text::GlyphQuad>& LabelQuads(const Text& text, Rect rect);
  bool EnsureFont();

  UiDrawList* _out = nullptr;
  std::optional<Rect> _clip;
  std::unique_ptr<text::FontAtlas> _font;
  bool _fontFailed = false;
  std::unordered_map<const Text*, std::unique_ptr<CachedLabel>> _labels;
  std::size_t _frame = 0;
  std::size_t _glyphLayouts = 0;
};

}  // namespace engine::ui
