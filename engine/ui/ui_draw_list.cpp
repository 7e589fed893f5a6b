/*
 * Turns the active UI trees into one flat list of screen-space quads, back to front. Build takes
 * the roots in draw order and Walk descends each tree, handing images and labels to AddImage and
 * AddText; both end in AddQuad, which places the corners and groups quads by clip. The target list
 * and the current clip travel in members that Build and Walk set before any quad is added. Label
 * quads are cached in the label's own units, so moving a label only changes the transform applied
 * to them.
 */
#include "engine/ui/ui_draw_list.h"

#include <algorithm>
#include <span>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/text/font_atlas.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_raycast.h"
#include "engine/ui/ui_root.h"

namespace engine::ui {

namespace {

// No clip yet means `b` alone. Rectangles that miss each other give an empty clip, not none, since
// none would leave the subtree uncut: x 0..10 against 20..30 gives x 20, width max(0, 10 - 20) =
// 0.
std::optional<Rect> Intersect(const std::optional<Rect>& a, Rect b) {
  if (!a) return b;
  const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  const float x1 = std::min(a->XMax(), b.XMax()), y1 = std::min(a->YMax(), b.YMax());
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool SameClip(const std::optional<Rect>& a, const std::optional<Rect>& b) {
  return a.has_value() == b.has_value() && (!a || *a == *b);
}

}  // namespace

// A label's finished quads with the inputs they were made from. Shape and colours are compared
// apart, because a change of colour alone can often be applied to the existing quads.
struct UiDrawListBuilder::CachedLabel {
  // What places the glyphs and their copies.
  std::string text;
  float fontSize = 0;
  TextAlignment alignment{};
  bool rich = false;
  Rect rect;
  float outlineWidth = 0;
  Vector2 shadowOffset;
  // What only colours them.
  Color color, outlineColor, shadowColor;
  // False until the first full layout, so a new entry can't match a label that happens to have the
  // default values.
  bool laidOut = false;
  std::size_t lastFrame = 0;
  std::size_t backdropCount = 0;
  std::vector<text::GlyphQuad> quads;  // backdrop first, then the glyphs

  bool SameShape(const Text& label, Rect labelRect) const {
    return laidOut && text == label.GetText() && fontSize == label.FontSize() && alignment == label.Alignment() &&
           rich == label.RichText() && rect == labelRect && outlineWidth == label.OutlineWidth() &&
           shadowOffset == label.ShadowOffset();
  }
  // Outline and shadow are compared as the label holds them, before fading; the alpha that fades
  // them is part of `labelColor`.
  bool SameColours(const Text& label, Color labelColor) const {
    return color == labelColor && outlineColor == label.OutlineColor() && shadowColor == label.ShadowColor();
  }
};

void UiDrawList::Clear() {
  quads.clear();
  spans.clear();
  glyphRuns.clear();
  font = nullptr;
}

// Defined here, where CachedLabel and FontAtlas are complete types, as destroying the unique_ptr
// members requires.
UiDrawListBuilder::UiDrawListBuilder() = default;
UiDrawListBuilder::~UiDrawListBuilder() = default;

bool UiDrawListBuilder::EnsureFont() {
  if (_font) return true;
  // A failed load is remembered, so it is tried and logged once instead of for every label in
  // every build.
  if (_fontFailed) return false;
  std::string error;
  _font = text::FontAtlas::Load(text::FontAtlas::DEFAULT_REGULAR, text::FontAtlas::DEFAULT_BOLD, error);
  if (!_font) {
    _fontFailed = true;
    if (Engine::HasCurrent()) Engine::Current().Log().Error("UiDrawList: labels are not drawn: " + error);
    return false;
  }
  return true;
}

void UiDrawListBuilder::Build(const Engine& engine, UiDrawList& out) {
  out.Clear();
  _out = &out;
  _clip.reset();
  ++_frame;
  for (UiRoot* root : RootsInDrawOrder(engine)) {
    // Catches a resize after the root's own late pass; otherwise nothing is laid out again.
    root->UpdateLayout();
    Walk(root->Owner(), true, std::nullopt);
  }
  out.font = _font.get();
  // Drops the layouts of labels this build did not reach, including destroyed ones; the pointer
  // keys are not dereferenced. A label hidden for one build is laid out anew when it returns.
  std::erase_if(_labels, [&](const auto& entry) { return entry.second->lastFrame != _frame; });
  _out = nullptr;
}

void UiDrawListBuilder::Walk(GameObject& object, bool isTreeRoot, std::optional<Rect> clip) {
  if (!object.ActiveSelf() || object.IsDestroyRequested()) return;
  if (!isTreeRoot && object.GetComponent<UiRoot>()) return;  // drawn in its own turn
  // Set again for each object, since walking an earlier sibling's subtree may have left a narrower
  // clip here.
  _clip = clip;
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    Component& component = object.ComponentAt(i);
    if (!component.Enabled()) continue;
    if (auto* image = dynamic_cast<Image*>(&component)) AddImage(*image);
    else if (auto* label = dynamic_cast<Text*>(&component)) AddText(*label);
  }
  const RectMask* mask = object.GetComponent<RectMask>();
  const RectTransform* rect = object.GetComponent<RectTransform>();
  // Narrowed after this object's own graphics were added, so its mask cuts only the children.
  // `clip` is a by-value copy, so siblings are unaffected.
  if (mask && mask->Enabled() && rect) clip = Intersect(clip, rect->ScreenRect());
  for (std::size_t i = 0; i < object.ChildCount(); ++i) Walk(object.Child(i), false, clip);
}

void UiDrawListBuilder::AddQuad(const Affine& toScreen, Rect box, Vector2 centre, const UiQuad& shape, Rect uv) {
  UiQuad quad = shape;
  const float xs[4] = {box.x, box.XMax(), box.XMax(), box.x};
  const float ys[4] = {box.y, box.y, box.YMax(), box.YMax()};
  for (int i = 0; i < 4; ++i) quad.corners[i] = toScreen(xs[i], ys[i]);
  // Measured from the centre of the whole shape, not of the box. An image spanning x 0..100 with
  // only 0..25 shown gets -50..-25, so rounding still follows the full rectangle.
  quad.localMin = {box.x - centre.x, box.y - centre.y};
  quad.localMax = {box.XMax() - centre.x, box.YMax() - centre.y};
  quad.uvMin = {uv.x, uv.y};
  quad.uvMax = {uv.XMax(), uv.YMax()};
  std::vector<UiClipSpan>& spans = _out->spans;
  // A new span starts only when the clip differs from the last one's, so neighbours share a span
  // and the drawing order stays intact.
  if (spans.empty() || !SameClip(spans.back().clip, _clip))
    spans.push_back({.clip = _clip, .first = _out->quads.size()});
  ++spans.back().count;
  _out->quads.push_back(quad);
}

// Samples the transform at the origin and one unit along each axis, dropping z. At (100, 50) with
// scale 2 the axes are (2, 0) and (0, 2), so (3, 4) lands on (106, 58).
UiDrawListBuilder::Affine UiDrawListBuilder::AffineOf(const RectTransform& rect) {
  const Transform& transform = rect.GetTransform();
  const Vector3 o = transform.TransformPoint({0, 0, 0});
  const Vector3 x = transform.TransformPoint({1, 0, 0}) - o, y = transform.TransformPoint({0, 1, 0}) - o;
  return {{o.x, o.y}, {x.x, x.y}, {y.x, y.y}};
}

void UiDrawListBuilder::AddImage(const Image& image) {
  const RectTransform* rectTransform = image.GetRectTransform();
  const Color color = image.DrawColor();
  if (!rectTransform || color.a <= 0 || image.FillAmount() <= 0) return;
  const Rect rect = rectTransform->GetRect();
  // A radial fill keeps the whole box and passes its angles on; other fills shrink the box
  // instead. A full radial image is a plain rectangle.
  const bool radial = image.GetFillMethod() == FillMethod::RADIAL && image.FillAmount() < 1;
  const Rect shown = radial ? rect : image.FilledRect();
  if (shown.width <= 0 || shown.height <= 0) return;
  const UiQuad shape{.color = color,
                     .kind = radial ? UiQuadKind::RADIAL : UiQuadKind::RECT,
                     .halfSize = {rect.width * 0.5f, rect.height * 0.5f},
                     .radius = image.CornerRadius(),
                     .fillStart = radial ? image.RadialStartDegrees() : 0,
                     .fillSweep = radial ? image.RadialSweepDegrees() : 0};
  AddQuad(AffineOf(*rectTransform), shown, rect.Center(), shape);
}

const std::vector<text::GlyphQuad>& UiDrawListBuilder::LabelQuads(const Text& label, Rect rect) {
  const Color color = label.DrawColor();
  std::unique_ptr<CachedLabel>& cached = _labels[&label];
  if (!cached) cached = std::make_unique<CachedLabel>();
  CachedLabel& entry = *cached;
  // Stamped before the early return, so an unchanged label also survives the clean-up at the end
  // of Build.
  entry.lastFrame = _frame;
  const bool sameShape = entry.SameShape(label, rect);
  if (sameShape && entry.SameColours(label, color)) return entry.quads;

  // The shadow and outline fade with the label.
  auto faded = [&](Color c) { return Color{c.r, c.g, c.b, c.a * color.a}; };
  const text::TextBackdrop backdrop{.outlineColor = faded(label.OutlineColor()), .outlineWidth = label.OutlineWidth(),
                                    .shadowColor = faded(label.ShadowColor()), .shadowOffset = label.ShadowOffset()};
  const std::vector<text::TextRun> runs = text::ParseRichText(label.GetText(), color, label.RichText());
  const std::vector<text::GlyphQuad> glyphs = text::LayoutText(*_font, runs, label.FontSize(), label.Alignment(), rect);
  entry.color = color;
  entry.outlineColor = label.OutlineColor();
  entry.shadowColor = label.ShadowColor();
  // A new colour alone (a fade, a tint) keeps the copies where they are: often hundreds a glyph.
  const std::span<text::GlyphQuad> copies(entry.quads.data(), entry.backdropCount);
  // Recolours in place if the glyph count still matches and RecolorBackdrop accepts; otherwise the
  // full layout below runs. The shape fields need no update here, as they already compared equal.
  if (sameShape && entry.quads.size() == entry.backdropCount + glyphs.size() &&
      text::RecolorBackdrop(copies, glyphs.size(), backdrop)) {
    std::copy(glyphs.begin(), glyphs.end(), entry.quads.begin() + static_cast<std::ptrdiff_t>(entry.backdropCount));
    return entry.quads;
  }
  ++_glyphLayouts;
  entry.text = label.GetText();
  entry.fontSize = label.FontSize();
  entry.alignment = label.Alignment();
  entry.rich = label.RichText();
  entry.rect = rect;
  entry.outlineWidth = label.OutlineWidth();
  entry.shadowOffset = label.ShadowOffset();
  entry.laidOut = true;
  entry.quads = text::LayoutBackdrop(glyphs, backdrop);
  // Taken before the glyphs are appended, so it marks where the backdrop ends and the glyphs
  // begin.
  entry.backdropCount = entry.quads.size();
  entry.quads.insert(entry.quads.end(), glyphs.begin(), glyphs.end());
  return entry.quads;
}

void UiDrawListBuilder::AddText(const Text& label) {
  const RectTransform* rectTransform = label.GetRectTransform();
  // EnsureFont comes last, so the font isn't loaded for labels that would draw nothing anyway.
  if (!rectTransform || label.DrawColor().a <= 0 || label.GetText().empty() || !EnsureFont()) return;
  const std::vector<text::GlyphQuad>& quads = LabelQuads(label, rectTransform->GetRect());
  const Affine toScreen = AffineOf(*rectTransform);
  UiGlyphRun run{.text = label.GetText(), .first = _out->quads.size()};
  for (const text::GlyphQuad& glyph : quads) {
    // Skipped quads are left out of the run, whose count is taken from the list's growth.
    if (glyph.color.a <= 0) continue;
    AddQuad(toScreen, glyph.box, glyph.box.Center(), {.color = glyph.color, .kind = UiQuadKind::GLYPH},
            {glyph.u0, glyph.v0, glyph.u1 - glyph.u0, glyph.v1 - glyph.v0});
  }
  run.count = _out->quads.size() - run.first;
  if (run.count > 0) _out->glyphRuns.push_back(std::move(run));
}

}  // namespace engine::ui
