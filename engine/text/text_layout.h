#pragma once
// Places the glyphs of a label in its rectangle: lines break at "\n" and, when a word would pass
// the right edge, before that word (a word wider than the line breaks where it must); the lines
// are aligned as the label asks. Units are the label's own (UI units, y up, pivot origin).

#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/text/font_atlas.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_alignment.h"

namespace engine::text {

struct GlyphQuad {
  Rect box;  // lower-left corner and size
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  Color color;
};

std::vector<GlyphQuad> LayoutText(const FontAtlas& font, const std::vector<TextRun>& runs, float fontSize,
                                  TextAlignment alignment, Rect rect);

// A label's shadow and outline, in the same units as its glyphs.
struct TextBackdrop {
  Color outlineColor;
  float outlineWidth = 0;  // none when not above zero
  Color shadowColor;
  Vector2 shadowOffset;  // none when zero
};

// The copies of `glyphs` to draw before them, back to front: the shadow (the glyphs moved by its
// offset), then the outline (the glyphs moved around rings out to its width, which together cover
// a band of that width around every stroke, a little narrower at sharp corners). Copies in a clear
// colour are left out.
std::vector<GlyphQuad> LayoutBackdrop(const std::vector<GlyphQuad>& glyphs, const TextBackdrop& backdrop);

// Gives `copies`, laid out by LayoutBackdrop for `glyphCount` glyphs, the colours of `backdrop`
// without placing them again; its offset and width must be those they were laid out with. False,
// leaving them as they were, when a colour clears or shows a part: lay them out again then.
bool RecolorBackdrop(std::span<GlyphQuad> copies, std::size_t glyphCount, const TextBackdrop& backdrop);

}  // namespace engine::text
