/*
 * Draws the UI's quad list over the finished views, in list order and without depth. Each clip
 * span sets its scissor, has its quads expanded to triangles on the CPU, and is uploaded and drawn
 * by itself. The font atlas is uploaded when a list first brings it, and its texture is then kept
 * for later frames. Draw turns depth testing and culling off for its own work and on again at the
 * end, as the scene's drawing needs them.
 */
#include "engine/gl/gl_ui_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/gl/gl_api.h"
#include "engine/gl/gl_program.h"
#include "engine/render/view_math.h"
#include "engine/text/font_atlas.h"

namespace engine::gl {

namespace {

// The shader's kinds of quad.
float KindValue(ui::UiQuadKind kind) {
  switch (kind) {
    case ui::UiQuadKind::GLYPH: return 1;
    case ui::UiQuadKind::RADIAL: return 2;
    // RECT and any value outside the enum give 0.
    case ui::UiQuadKind::RECT: break;
  }
  return 0;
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
  // An attribute's place in this table is its index in the shader, so the order matters. An entry
  // of size 4 reads four floats in a row from the named field, so Vertex must keep such groups
  // side by side.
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
  // Without a font ever drawn the name is still 0, which the GL ignores.
  glDeleteTextures(1, &_fontTexture);
  glDeleteBuffers(1, &_vertexBuffer);
  glDeleteVertexArrays(1, &_vertexArray);
}

void GlUiPass::UploadFont(const text::FontAtlas& font) {
  if (!_fontTexture) glGenTextures(1, &_fontTexture);
  glBindTexture(GL_TEXTURE_2D, _fontTexture);
  // The atlas has one byte per pixel and no row padding. At the default alignment of 4, a row 5
  // pixels wide would be read as 8 bytes and the picture would shear.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.Width(), font.Height(), 0, GL_RED, GL_UNSIGNED_BYTE, font.Pixels().data());
  // The minifying filter below reads mipmaps, and without them the texture would be incomplete.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A font is recognised by its address alone, so an atlas is uploaded again only after a
  // different one was used.
  _uploadedFont = &font;
}

// Returns the number of quads in the list, or 0 when nothing was drawn, for the frame's stats.
int GlUiPass::Draw(const ui::UiDrawList& list, int width, int height) {
  if (list.quads.empty() || width <= 0 || height <= 0) return 0;
  GlProgram* program = _programs.Get(ProgramKind::UI);
  if (!program) return 0;
  if (list.font && list.font != _uploadedFont) UploadFont(*list.font);
  program->Use();
  const render::Matrix4 screen = render::Matrix4::Screen(static_cast<float>(width), static_cast<float>(height));
  glUniformMatrix4fv(program->Uniform("uScreen"), 1, GL_FALSE, screen.Data());
  glUniform1i(program->Uniform("uAtlas"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, _fontTexture);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBindVertexArray(_vertexArray);
  // The vertex array does not hold this binding, and the glBufferData calls below write to
  // whatever is bound.
  glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
  for (const ui::UiClipSpan& span : list.spans) {
    if (span.clip) {
      glEnable(GL_SCISSOR_TEST);
      // Rounded outwards so that partly covered pixels stay: a clip from 10.4 to 20.2 becomes 10
      // to 21, 11 pixels wide.
      const auto x0 = static_cast<GLint>(std::floor(span.clip->x)), y0 = static_cast<GLint>(std::floor(span.clip->y));
      const auto x1 = static_cast<GLint>(std::ceil(span.clip->XMax())), y1 = static_cast<GLint>(std::ceil(span.clip->YMax()));
      // A clip turned inside out becomes an empty area that draws nothing; the GL would refuse a
      // negative size and keep the previous scissor.
      glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    _vertices.clear();
    // A span reaching past the list is cut short: with 10 quads, a span of 5 from 8 draws quads 8
    // and 9.
    for (std::size_t q = span.first; q < span.first + span.count && q < list.quads.size(); ++q) {
      const ui::UiQuad& quad = list.quads[q];
      const Vertex shape{.r = quad.color.r, .g = quad.color.g, .b = quad.color.b, .a = quad.color.a,
                         .halfWidth = quad.halfSize.x, .halfHeight = quad.halfSize.y, .radius = quad.radius,
                         .kind = KindValue(quad.kind), .fillStart = quad.fillStart, .fillSweep = quad.fillSweep};
      // The four tables go round the quad from min-min through max-min and max-max to min-max, and
      // quad.corners must follow the same order or the picture would twist.
      const float localX[4] = {quad.localMin.x, quad.localMax.x, quad.localMax.x, quad.localMin.x};
      const float localY[4] = {quad.localMin.y, quad.localMin.y, quad.localMax.y, quad.localMax.y};
      const float u[4] = {quad.uvMin.x, quad.uvMax.x, quad.uvMax.x, quad.uvMin.x};
      const float v[4] = {quad.uvMin.y, quad.uvMin.y, quad.uvMax.y, quad.uvMax.y};
      Vertex corners[4];
      for (int i = 0; i < 4; ++i) {
        corners[i] = shape;
        corners[i].x = quad.corners[i].x;
        corners[i].y = quad.corners[i].y;
        corners[i].localX = localX[i];
        corners[i].localY = localY[i];
        corners[i].u = u[i];
        corners[i].v = v[i];
      }
      // Two triangles sharing the diagonal from corner 0 to corner 2, so each quad adds six
      // vertices.
      for (int index : {0, 1, 2, 0, 2, 3}) _vertices.push_back(corners[index]);
    }
    if (_vertices.empty()) continue;
    // Each span replaces the buffer's contents; draws already sent still use the data they were
    // given.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)), _vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  return static_cast<int>(list.quads.size());
}

}  // namespace engine::gl
