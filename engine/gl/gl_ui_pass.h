#pragma once
// The UI part of a frame on the GL: the frame's UI quads, one draw call per clip span, the glyphs
// sampled from the font atlas (uploaded once, with mipmaps for small text).

#include <cstdint>
#include <vector>

#include "engine/ui/ui_draw_list.h"

namespace engine::text {
class FontAtlas;
}

namespace engine::gl {

class ProgramLibrary;

class GlUiPass {
 public:
  explicit GlUiPass(ProgramLibrary& programs);
  ~GlUiPass();
  GlUiPass(const GlUiPass&) = delete;
  GlUiPass& operator=(const GlUiPass&) = delete;

  // Draws onto the bound `width` × `height` framebuffer, whose pixels are the UI's screen pixels;
  // returns the number of quads drawn.
  int Draw(const ui::UiDrawList& list, int width, int height);

 private:
  struct Vertex {
    float x, y;            // pixels
    float localX, localY;  // UI units from the element's centre
    float r, g, b, a;
    float u, v;
    float halfWidth, halfHeight, radius, kind;
    float fillStart, fillSweep;
  };
  void UploadFont(const text::FontAtlas& font);

  ProgramLibrary& _programs;
  std::uint32_t _vertexArray = 0, _vertexBuffer = 0;  // GL names
  std::vector<Vertex> _vertices;
  const text::FontAtlas* _uploadedFont = nullptr;
  std::uint32_t _fontTexture = 0;
};

}  // namespace engine::gl
