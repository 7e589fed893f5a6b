/*
 * Draws the UI as coloured quads, batched in one vertex list. Draw lays out each root and walks
 * its tree; Walk passes clip rectangles down and turns images and labels into quads through
 * AddImage, AddText and AddQuad. Flush sends the batch when the clip changes and once more at the
 * end. There is no depth test, so the order of adding is the painting order, and anything that
 * reorders quads changes what covers what.
 */
#include "engine/desktop/gl_ui_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/desktop/font_atlas.h"
#include "engine/desktop/gl_program.h"
#include "engine/desktop/rich_text.h"
#include "engine/desktop/text_layout.h"
#include "engine/desktop/view_math.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_raycast.h"
#include "engine/ui/ui_root.h"

namespace engine::desktop {

namespace {

// The kind travels in each vertex, so rectangles, glyphs and radial fills can share one program
// and one draw call.
constexpr float KIND_RECT = 0, KIND_GLYPH = 1, KIND_RADIAL = 2;

// No clip yet means `b` alone. Rectangles that do not meet give zero size, not an empty optional,
// which would mean unclipped: spans 0 to 10 and 20 to 30 give x0 = 20, x1 = 10 and width max(0,
// -10) = 0.
std::optional<Rect> Intersect(const std::optional<Rect>& a, Rect b) {
  if (!a) return b;
  const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  const float x1 = std::min(a->XMax(), b.XMax()), y1 = std::min(a->YMax(), b.YMax());
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

GlUiPass::GlUiPass(ProgramLibrary& programs) : _programs(programs) {
  glGenVertexArrays(1, &_vertexArray);
  glGenBuffers(1, &_vertexBuffer);
  glBindVertexArray(_vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
  struct Attribute {
    GLint size;
    std::size_t offset;
  };
  // The position in this array is the attribute's location in the program, so the order matters;
  // sizes count floats.
  const Attribute attributes[] = {{2, offsetof(Vertex, x)},         {2, offsetof(Vertex, localX)},
                                  {4, offsetof(Vertex, r)},         {2, offsetof(Vertex, u)},
                                  {4, offsetof(Vertex, halfWidth)}, {2, offsetof(Vertex, fillStart)}};
  for (GLuint i = 0; i < std::size(attributes); ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, attributes[i].size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(attributes[i].offset));
  }
  glBindVertexArray(0);
}

GlUiPass::~GlUiPass() {
  glDeleteTextures(1, &_fontTexture);
  glDeleteBuffers(1, &_vertexBuffer);
  glDeleteVertexArrays(1, &_vertexArray);
}

// Loads the font when the first visible label needs it. A failure is remembered, so the files are
// not tried again and the error is logged at most once.
bool GlUiPass::EnsureFont() {
  if (_font) return true;
  if (_fontFailed) return false;
  std::string error;
  _font = FontAtlas::Load(FontAtlas::DEFAULT_REGULAR, FontAtlas::DEFAULT_BOLD, error);
  if (!_font) {
    _fontFailed = true;
    if (Engine::HasCurrent()) Engine::Current().Log().Error("GlRenderDevice: labels are not drawn: " + error);
    return false;
  }
  glGenTextures(1, &_fontTexture);
  glBindTexture(GL_TEXTURE_2D, _fontTexture);
  // Atlas rows are one byte per pixel without padding. With GL's default alignment of 4, a row 513
  // pixels wide would be read as 516 bytes and the glyphs would shear.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, _font->Width(), _font->Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
               _font->Pixels().data());
  // The minifying filter reads mip levels, and the texture would be incomplete without them.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

int GlUiPass::Draw(const Engine& engine, int width, int height) {
  const std::vector<ui::UiRoot*> roots = ui::RootsInDrawOrder(engine);
  if (roots.empty() || width <= 0 || height <= 0) return 0;
  GlProgram* program = _programs.Get(ProgramKind::UI);
  if (!program) return 0;
  _quads = 0;
  // Starts each frame unclipped, to match the empty clip the roots are walked with.
  _clip.reset();
  program->Use();
  const Matrix4 screen = Matrix4::Screen(static_cast<float>(width), static_cast<float>(height));
  glUniformMatrix4fv(program->Uniform("uScreen"), 1, GL_FALSE, screen.Data());
  glUniform1i(program->Uniform("uAtlas"), 0);
  glActiveTexture(GL_TEXTURE0);
  // Before the first label this binds 0. EnsureFont then binds the new atlas to this same active
  // unit, so labels already show in the frame that loads it.
  glBindTexture(GL_TEXTURE_2D, _fontTexture);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBindVertexArray(_vertexArray);
  for (ui::UiRoot* root : roots) {
    // Layout follows this frame's screen size even when the root's own late pass ran before a resize.
    root->ApplyLayout();
    Walk(root->Owner(), true, std::nullopt);
  }
  // The last batch has no clip change after it to send it.
  Flush();
  // A scissor left on would also cut later clears and scene draws.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  return _quads;
}

// Paints an object's own images and labels before its children, so children appear on top. An
// inactive object hides its whole subtree, while a disabled component hides only itself.
void GlUiPass::Walk(GameObject& object, bool isTreeRoot, std::optional<Rect> clip) {
  if (!object.ActiveSelf() || object.IsDestroyRequested()) return;
  if (!isTreeRoot && object.GetComponent<ui::UiRoot>()) return;  // drawn in its own turn
  // Set again for each object, since an earlier sibling's subtree may have left a narrower clip
  // behind.
  SetClip(clip);
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    Component& component = object.ComponentAt(i);
    if (!component.Enabled()) continue;
    if (auto* image = dynamic_cast<ui::Image*>(&component)) AddImage(*image);
    else if (auto* text = dynamic_cast<ui::Text*>(&component)) AddText(*text);
  }
  const ui::RectMask* mask = object.GetComponent<ui::RectMask>();
  const ui::RectTransform* rect = object.GetComponent<ui::RectTransform>();
  // Narrows this call's copy only, after the object's own graphics are added: the mask cuts its
  // descendants, not itself or its siblings.
  if (mask && mask->Enabled() && rect) clip = Intersect(clip, rect->ScreenRect());
  for (std::size_t i = 0; i < object.ChildCount(); ++i) Walk(object.Child(i), false, clip);
}

// `shape` holds what the four corners share; position, local offset and texture coordinates are
// filled in for each. Local offsets are taken before the transform, so they stay in the element's
// own units: a box from 10 to 30 with centre 20 gives -10 and 10 at any scale.
void GlUiPass::AddQuad(const Affine& toScreen, Rect box, Vector2 centre, const Vertex& shape, Rect uv) {
  const float xs[4] = {box.x, box.XMax(), box.XMax(), box.x};
  const float ys[4] = {box.y, box.y, box.YMax(), box.YMax()};
  Vertex corners[4];
  for (int i = 0; i < 4; ++i) {
    corners[i] = shape;
    const Vector2 p = toScreen(xs[i], ys[i]);
    corners[i].x = p.x;
    corners[i].y = p.y;
    corners[i].localX = xs[i] - centre.x;
    corners[i].localY = ys[i] - centre.y;
  }
  corners[0].u = corners[3].u = uv.x;
  corners[1].u = corners[2].u = uv.XMax();
  corners[0].v = corners[1].v = uv.y;
  corners[2].v = corners[3].v = uv.YMax();
  // Corners run around the box, so these two triangles share the diagonal from 0 to 2.
  for (int index : {0, 1, 2, 0, 2, 3}) _vertices.push_back(corners[index]);
  ++_quads;
}

namespace {
// Samples the transform at the origin and one unit along x and y, so the parent chain is not
// walked again for each corner. At position (100, 50) with scale 2 and no rotation, the origin is
// (100, 50) and the axes are (2, 0) and (0, 2), which puts the local point (3, 4) at (106, 58).
template <class T>
GlUiPass::Affine AffineOf(const T& element) {
  const Transform& transform = element.GetTransform();
  const Vector3 o = transform.TransformPoint({0, 0, 0});
  const Vector3 x = transform.TransformPoint({1, 0, 0}) - o, y = transform.TransformPoint({0, 1, 0}) - o;
  return {{o.x, o.y}, {x.x, x.y}, {y.x, y.y}};
}
}  // namespace

void GlUiPass::AddImage(const ui::Image& image) {
  const ui::RectTransform* rectTransform = image.GetRectTransform();
  const Color color = image.DrawColor();
  if (!rectTransform || color.a <= 0 || image.FillAmount() <= 0) return;
  const Rect rect = rectTransform->GetRect();
  // A complete radial fill has nothing to cut away and is drawn as a plain rectangle.
  const bool radial = image.GetFillMethod() == ui::FillMethod::RADIAL && image.FillAmount() < 1;
  // A radial fill keeps the full quad and passes its angles on in the vertices; other fills shrink
  // the quad itself.
  const Rect shown = radial ? rect : image.FilledRect();
  if (shown.width <= 0 || shown.height <= 0) return;
  // Half sizes and centre come from the full rectangle, not from `shown`, so a partial fill keeps
  // the whole image's outline. If 30 of 100 units are shown from the left, localX runs from -50 to
  // -20 against a half width of 50.
  const Vertex shape{.r = color.r, .g = color.g, .b = color.b, .a = color.a,
                     .halfWidth = rect.width * 0.5f, .halfHeight = rect.height * 0.5f,
                     .radius = image.CornerRadius(), .kind = radial ? KIND_RADIAL : KIND_RECT,
                     .fillStart = radial ? image.RadialStartDegrees() : 0, .fillSweep = radial ? image.RadialSweepDegrees() : 0};
  AddQuad(AffineOf(*rectTransform), shown, rect.Center(), shape);
}

void GlUiPass::AddText(const ui::Text& text) {
  const ui::RectTransform* rectTransform = text.GetRectTransform();
  const Color color = text.DrawColor();
  // EnsureFont is tested last, so a UI without visible text never loads the font.
  if (!rectTransform || color.a <= 0 || text.GetText().empty() || !EnsureFont()) return;
  if (!_fontTexture) return;
  const std::vector<TextRun> runs = ParseRichText(text.GetText(), color, text.RichText());
  const std::vector<GlyphQuad> glyphs = LayoutText(*_font, runs, text.FontSize(), text.Alignment(), rectTransform->GetRect());
  const Affine toScreen = AffineOf(*rectTransform);
  // The shadow and outline fade with the label.
  auto faded = [&](Color c) { return Color{c.r, c.g, c.b, c.a * color.a}; };
  std::vector<GlyphQuad> quads = LayoutBackdrop(glyphs, {.outlineColor = faded(text.OutlineColor()),
                                                         .outlineWidth = text.OutlineWidth(),
                                                         .shadowColor = faded(text.ShadowColor()),
                                                         .shadowOffset = text.ShadowOffset()});
  // The letters go in after the shadow and outline, so they paint over them.
  quads.insert(quads.end(), glyphs.begin(), glyphs.end());
  for (const GlyphQuad& glyph : quads) {
    if (glyph.color.a <= 0) continue;
    const Vertex shape{.r = glyph.color.r, .g = glyph.color.g, .b = glyph.color.b, .a = glyph.color.a, .kind = KIND_GLYPH};
    AddQuad(toScreen, glyph.box, glyph.box.Center(), shape,
            {glyph.u0, glyph.v0, glyph.u1 - glyph.u0, glyph.v1 - glyph.v0});
  }
}

// A batch is drawn under a single scissor, so waiting quads must go out under the old clip before
// the new one is stored. An equal clip keeps the batch growing.
void GlUiPass::SetClip(const std::optional<Rect>& clip) {
  const bool same = clip.has_value() == _clip.has_value() && (!clip || *clip == *_clip);
  if (same) return;
  Flush();
  _clip = clip;
}

void GlUiPass::Flush() {
  if (_vertices.empty()) return;
  if (_clip) {
    glEnable(GL_SCISSOR_TEST);
    // Rounds outwards to whole pixels so that partly covered edge pixels stay: 10.2 to 20.5
    // becomes 10 to 21, a width of 11.
    const auto x0 = static_cast<GLint>(std::floor(_clip->x)), y0 = static_cast<GLint>(std::floor(_clip->y));
    const auto x1 = static_cast<GLint>(std::ceil(_clip->XMax())), y1 = static_cast<GLint>(std::ceil(_clip->YMax()));
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
  } else {
    // An earlier batch may have left the scissor on.
    glDisable(GL_SCISSOR_TEST);
  }
  glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)), _vertices.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
  // Emptying the list keeps its memory for the next batch and stops these quads from being drawn
  // twice.
  _vertices.clear();
}

}  // namespace engine::desktop
