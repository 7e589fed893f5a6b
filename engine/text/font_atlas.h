#pragma once
// Glyphs of a TrueType font (regular and bold faces) packed once into one 8-bit coverage image:
// Latin with its accented letters, Cyrillic, and common punctuation, at BAKE_SIZE pixels. Text of
// any size is drawn from it scaled (the image has mipmaps for small text).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine::text {

struct Glyph {
  // The glyph's box relative to the pen on the baseline, in pixels at BAKE_SIZE, y down.
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // Its place in the atlas, 0..1.
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  float advance = 0;
};

class FontAtlas {
 public:
  static constexpr float BAKE_SIZE = 40;
  static constexpr const char* DEFAULT_REGULAR = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* DEFAULT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  // Null, with `error` naming the file and what is wrong, when a font cannot be read or packed.
  // A missing bold face is not an error: bold text then uses the regular one.
  static std::unique_ptr<FontAtlas> Load(const std::filesystem::path& regular, const std::filesystem::path& bold,
                                         std::string& error);

  // The glyph for `codepoint`, else the face's '?'; null only for a font without '?'.
  const Glyph* Find(char32_t codepoint, bool bold) const;
  // Distances from the baseline, in pixels at BAKE_SIZE: ascent above (positive), descent below
  // (negative), and the baseline-to-baseline step.
  float Ascent() const { return _ascent; }
  float Descent() const { return _descent; }
  float LineHeight() const { return _lineHeight; }

  int Width() const { return _width; }
  int Height() const { return _height; }
  const std::vector<std::uint8_t>& Pixels() const { return _pixels; }

 private:
  struct Range {
    char32_t first;
    std::vector<Glyph> glyphs;
  };
  struct Face {
    std::vector<Range> ranges;
  };
  const Glyph* FindIn(const Face& face, char32_t codepoint) const;

  Face _faces[2];  // regular, bold
  bool _hasBold = false;
  float _ascent = 0, _descent = 0, _lineHeight = 0;
  int _width = 0, _height = 0;
  std::vector<std::uint8_t> _pixels;
};

}  // namespace engine::text
