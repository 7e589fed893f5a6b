#pragma once
// The UI part of a frame: every UI tree over the scene, roots in their sort order, each tree in
// order (parents before children, earlier siblings first). Images are rectangles with rounded
// corners and linear or radial fills; labels are drawn from the font atlas over their shadow and
// outline (copies of the glyphs in their own colours); the colours carry the
// tints and the opacity groups' alpha; masks cut their subtree to their rectangle. All of it goes
// out in one draw call per mask change.

#include <epoxy/gl.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace engine::desktop {

class FontAtlas;
class ProgramLibrary;

class GlUiPass {
 public:
  explicit GlUiPass(ProgramLibrary& programs);
  ~GlUiPass();
  GlUiPass(const GlUiPass&) = delete;
  GlUiPass& operator=(const GlUiPass&) = delete;

  // Draws onto the bound `width` × `height` framebuffer, whose pixels are the UI's screen pixels;
  // returns the number of quads drawn.
  int Draw(const Engine& engine, int width, int height);

  // Where an element's own space (UI units, pivot origin) lands on screen.
  struct Affine {
    Vector2 origin, x, y;
    Vector2 operator()(float px, float py) const { return origin + x * px + y * py; }
  };

 private:
  struct Vertex {
    float x, y;           // pixels
    float localX, localY;  // UI units from the element's centre
    float r, g, b, a;
    float u, v;
    float halfWidth, halfHeight, radius, kind;
    float fillStart, fillSweep;
  };
  void Walk(GameObject& object, bool isTreeRoot, std::optional<Rect> clip);
  void AddImage(const ui::Image& image);
  void AddText(const ui::Text& text);
  // `uv` spans the atlas area of a glyph, lower-left to upper-right; unused by rectangles.
  void AddQuad(const Affine& toScreen, Rect box, Vector2 centre, const Vertex& shape, Rect uv = {});
  void SetClip(const std::optional<Rect>& clip);
  void Flush();
  bool EnsureFont();

  ProgramLibrary& _programs;
  GLuint _vertexArray = 0, _vertexBuffer = 0;
  std::vector<Vertex> _vertices;
  std::optional<Rect> _clip;  // of the vertices not yet drawn
  int _quads = 0;
  std::unique_ptr<FontAtlas> _font;
  GLuint _fontTexture = 0;
  bool _fontFailed = false;
};

}  // namespace engine::desktop
