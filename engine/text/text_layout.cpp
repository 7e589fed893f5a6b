/*
 * Turns styled runs into textured boxes, and those boxes into the copies that form an outline or a
 * shadow. Layout flattens the runs into one list of glyphs, cuts it into lines by width and stacks
 * the lines downwards from a top edge set by the alignment. The copies hold the shadow first and
 * then the outline ring by ring. Recolouring relies on that order and on the same ring and
 * direction counts, so a change to either must be made on both sides.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>

namespace engine::text {

namespace {

// Points into the font's own glyph storage, so an item must not outlive the font.
struct Item {
  char32_t codepoint;
  const Glyph* glyph;  // null for a line break
  float scale;         // UI units per atlas pixel
  Color color;
};

struct Line {
  std::size_t begin = 0, end = 0;  // items [begin, end)
  float width = 0;                 // without trailing spaces
  float scale = 0;                 // the largest in the line
};

// Both helpers rely on the order of the enum, three columns to a row: LOWER_CENTER is 7, giving
// column 1 and row 2.
int Column(TextAlignment alignment) { return static_cast<int>(alignment) % 3; }  // left, centre, right
int Row(TextAlignment alignment) { return static_cast<int>(alignment) / 3; }     // upper, middle, lower

float Advance(const Item& item) { return item.glyph ? item.glyph->advance * item.scale : 0; }

// Fills each line as far as it goes, breaking after the last space or, without one, before the
// glyph that does not fit. There is at least one line, even for no items, and a final line break
// adds an empty one.
std::vector<Line> BreakLines(const std::vector<Item>& items, float maxWidth) {
  std::vector<Line> lines;
  Line line;
  float pen = 0;
  std::size_t lastSpace = 0;  // index after the last space in the line, 0 when none
  // Ends the line before `end` and starts another at `next`; the two differ only for a line break,
  // which belongs to neither line.
  auto finish = [&](std::size_t end, std::size_t next) {
    line.end = end;
    line.width = 0;
    line.scale = 0;
    float x = 0;
    for (std::size_t i = line.begin; i < end; ++i) {
      x += Advance(items[i]);
      // Spaces extend the width only once something visible follows them, which keeps trailing
      // ones out of the alignment.
      if (items[i].codepoint != U' ') line.width = x;
      line.scale = std::max(line.scale, items[i].scale);
    }
    lines.push_back(line);
    line = Line{.begin = next};
    pen = 0;
    lastSpace = 0;
  };
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    if (!item.glyph) {
      finish(i, i + 1);
      continue;
    }
    const float advance = Advance(item);
    // Spaces may hang over the edge without causing a break. The last condition leaves at least
    // one item on a line, so a glyph wider than the rectangle is still placed.
    if (item.codepoint != U' ' && pen + advance > maxWidth && i > line.begin) {
      const std::size_t breakAt = lastSpace > line.begin ? lastSpace : i;
      finish(breakAt, breakAt);
      // Items carried to the new line are measured again. With advances of 10 and a limit of 50,
      // "ab cde" breaks at e: c and d put the pen at 20, and e moves it to 30.
      for (std::size_t k = breakAt; k < i; ++k) pen += Advance(items[k]);
    }
    pen += advance;
    if (item.codepoint == U' ') lastSpace = i + 1;
  }
  finish(items.size(), items.size());
  return lines;
}

// `out` must be a different vector from `glyphs`, since growing it during the loop would
// invalidate the iteration.
void AddMoved(const std::vector<GlyphQuad>& glyphs, Vector2 offset, Color color, std::vector<GlyphQuad>& out) {
  for (GlyphQuad quad : glyphs) {
    quad.box.x += offset.x;
    quad.box.y += offset.y;
    quad.color = color;
    out.push_back(quad);
  }
}

// Copies at most this far apart along a ring, so no gap shows between neighbours; rings at most
// this far apart, so a band wider than a thin stroke has no hole inside.
constexpr float RING_STEP = 2;
constexpr int MIN_DIRECTIONS = 8, MAX_DIRECTIONS = 48, MAX_RINGS = 8;
constexpr float TWO_PI = 6.2831853f;

// A shadow without an offset would lie exactly behind the glyphs, so it counts as absent.
bool HasShadow(const TextBackdrop& backdrop) {
  return (backdrop.shadowOffset.x != 0 || backdrop.shadowOffset.y != 0) && backdrop.shadowColor.a > 0;
}
bool HasOutline(const TextBackdrop& backdrop) { return backdrop.outlineWidth > 0 && backdrop.outlineColor.a > 0; }
// A width of 5 needs 2.5 steps, rounded up to 3 rings.
int Rings(float width) { return std::clamp(static_cast<int>(std::ceil(width / RING_STEP)), 1, MAX_RINGS); }
// Divides the circumference of the outermost ring by the step: width 3 gives 9.4, so 10
// directions.
int Directions(float width) {
  return std::clamp(static_cast<int>(std::ceil(TWO_PI * width / RING_STEP)), MIN_DIRECTIONS, MAX_DIRECTIONS);
}

}  // namespace

std::vector<GlyphQuad> LayoutText(const FontAtlas& font, const std::vector<TextRun>& runs, float fontSize,
                                  TextAlignment alignment, Rect rect) {
  std::vector<Item> items;
  for (const TextRun& run : runs) {
    const float scale = (run.size > 0 ? run.size : fontSize) / FontAtlas::BAKE_SIZE;
    for (char32_t c : run.text) {
      // Dropping the carriage return makes "\r\n" a single break.
      if (c == U'\r') continue;
      items.push_back({c, c == U'\n' ? nullptr : font.Find(c == U'\t' ? U' ' : c, run.bold), scale, run.color});
      // A character without a glyph is removed, because a null glyph would be taken for a line
      // break.
      if (c != U'\n' && !items.back().glyph) items.pop_back();
    }
  }
  const std::vector<Line> lines = BreakLines(items, std::max(rect.width, 0.0f));
  const float fallbackScale = fontSize / FontAtlas::BAKE_SIZE;
  float total = 0;
  // An empty line has no scale of its own and takes the height of the label's font size.
  for (const Line& line : lines) total += font.LineHeight() * (line.scale > 0 ? line.scale : fallbackScale);

  float top = rect.YMax();
  // Leaves equal room above and below: 40 units of text in a rectangle from 0 to 100 start at 70
  // and end at 30.
  if (Row(alignment) == 1) top = rect.y + (rect.height + total) * 0.5f;
  if (Row(alignment) == 2) top = rect.y + total;

  std::vector<GlyphQuad> quads;
  for (const Line& line : lines) {
    const float scale = line.scale > 0 ? line.scale : fallbackScale;
    // The largest scale in the line sets the baseline, so words of different sizes stand on the
    // same one.
    const float baseline = top - font.Ascent() * scale;
    top -= font.LineHeight() * scale;
    float pen = rect.x;
    if (Column(alignment) == 1) pen = rect.x + (rect.width - line.width) * 0.5f;
    if (Column(alignment) == 2) pen = rect.XMax() - line.width;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const Item& item = items[i];
      if (!item.glyph) continue;
      const Glyph& g = *item.glyph;
      // A space has an empty box and adds no quad, yet the pen still advances. With baseline 100
      // and scale 0.5, a glyph from -30 to 0 gets a box at y 100, 15 high, and its v values are
      // swapped to match.
      if (g.x1 > g.x0 && g.y1 > g.y0) {
        // Atlas boxes are y down from the baseline; the layout is y up.
        quads.push_back({.box = {pen + g.x0 * item.scale, baseline - g.y1 * item.scale, (g.x1 - g.x0) * item.scale,
                                 (g.y1 - g.y0) * item.scale},
                         .u0 = g.u0, .v0 = g.v1, .u1 = g.u1, .v1 = g.v0, .color = item.color});
      }
      pen += Advance(item);
    }
  }
  return quads;
}


std::vector<GlyphQuad> LayoutBackdrop(const std::vector<GlyphQuad>& glyphs, const TextBackdrop& backdrop) {
  std::vector<GlyphQuad> quads;
  if (HasShadow(backdrop)) AddMoved(glyphs, backdrop.shadowOffset, backdrop.shadowColor, quads);
  if (!HasOutline(backdrop)) return quads;
  const float width = backdrop.outlineWidth;
  const int rings = Rings(width), directions = Directions(width);
  for (int ring = 1; ring <= rings; ++ring) {
    // The last ring lies at the full width: a width of 6 gives radii 2, 4 and 6.
    const float radius = width * static_cast<float>(ring) / static_cast<float>(rings);
    for (int i = 0; i < directions; ++i) {
      const float angle = TWO_PI * static_cast<float>(i) / static_cast<float>(directions);
      AddMoved(glyphs, {radius * std::cos(angle), radius * std::sin(angle)}, backdrop.outlineColor, quads);
    }
  }
  return quads;
}

// `glyphCount` must be the number of glyphs the copies were made from. On false the copies are
// left as they were and have to be laid out again.
bool RecolorBackdrop(std::span<GlyphQuad> copies, std::size_t glyphCount, const TextBackdrop& backdrop) {
  const std::size_t shadow = HasShadow(backdrop) ? glyphCount : 0;
  const float width = backdrop.outlineWidth;
  const std::size_t outline =
      HasOutline(backdrop) ? glyphCount * static_cast<std::size_t>(Rings(width) * Directions(width)) : 0;
  // With the offset and width unchanged, the count tells which parts the copies hold.
  if (copies.size() != shadow + outline) return false;
  for (std::size_t i = 0; i < copies.size(); ++i)
    copies[i].color = i < shadow ? backdrop.shadowColor : backdrop.outlineColor;
  return true;
}

}  // namespace engine::text
