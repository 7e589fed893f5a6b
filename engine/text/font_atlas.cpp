/*
 * Rasterises fixed ranges of characters from the font files into a single 8-bit image and keeps a
 * box, texture place and advance for each. Loading tries taller and taller images until everything
 * fits, and hands the atlas over only after a complete packing. Lookup picks a face, finds the
 * range holding the codepoint and indexes straight into it, so the glyphs of a range must stay in
 * codepoint order without holes.
 */
#include "engine/text/font_atlas.h"

#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

namespace engine::text {

namespace {

struct CodeRange {
  char32_t first, last;
};
// Printable ASCII, Latin-1 and Latin Extended-A, Cyrillic, general punctuation (dashes, quotes,
// ellipsis), the euro and numero signs.
constexpr CodeRange RANGES[] = {{0x20, 0x7E},     {0xA0, 0x17F},   {0x400, 0x45F},
                                {0x2010, 0x2044}, {0x20AC, 0x20AC}, {0x2116, 0x2116}};

// An empty file counts as a failure, so the font parser is never handed an empty buffer.
bool ReadFile(const std::filesystem::path& path, std::vector<unsigned char>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !bytes.empty();
}

}  // namespace

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::filesystem::path& regular, const std::filesystem::path& bold,
                                           std::string& error) {
  std::vector<unsigned char> files[2];
  if (!ReadFile(regular, files[0])) {
    error = regular.string() + ": cannot read the font file";
    return nullptr;
  }
  stbtt_fontinfo info;
  if (!stbtt_InitFont(&info, files[0].data(), stbtt_GetFontOffsetForIndex(files[0].data(), 0))) {
    error = regular.string() + ": not a TrueType font";
    return nullptr;
  }
  auto atlas = std::unique_ptr<FontAtlas>(new FontAtlas());
  // From here on a bold file that cannot be read or parsed only clears the flag; `error` stays
  // untouched.
  atlas->_hasBold = ReadFile(bold, files[1]);
  stbtt_fontinfo boldInfo;
  if (atlas->_hasBold && !stbtt_InitFont(&boldInfo, files[1].data(), stbtt_GetFontOffsetForIndex(files[1].data(), 0)))
    atlas->_hasBold = false;

  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  const float scale = stbtt_ScaleForPixelHeight(&info, BAKE_SIZE);
  atlas->_ascent = static_cast<float>(ascent) * scale;
  atlas->_descent = static_cast<float>(descent) * scale;
  // The descent is negative, so subtracting it adds height: ascent 1900, descent -500 and gap 0
  // make 2400 font units before scaling.
  atlas->_lineHeight = static_cast<float>(ascent - descent + gap) * scale;

  // Padding keeps neighbours out of each other's mipmaps.
  constexpr int PADDING = 4;
  for (int height : {1024, 2048, 4096}) {
    atlas->_width = 2048;
    atlas->_height = height;
    // A failed attempt leaves glyphs behind, so each height starts again from zeroed pixels and,
    // below, from empty ranges.
    atlas->_pixels.assign(static_cast<std::size_t>(atlas->_width) * static_cast<std::size_t>(height), 0);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, atlas->_pixels.data(), atlas->_width, height, 0, PADDING, nullptr)) break;
    bool packed = true;
    for (int face = 0; face < (atlas->_hasBold ? 2 : 1) && packed; ++face) {
      atlas->_faces[face].ranges.clear();
      for (const CodeRange& range : RANGES) {
        // Both ends are included: 0x20 to 0x7E makes 95 characters.
        const int count = static_cast<int>(range.last - range.first + 1);
        std::vector<stbtt_packedchar> chars(static_cast<std::size_t>(count));
        packed = stbtt_PackFontRange(&pack, files[face].data(), 0, BAKE_SIZE, static_cast<int>(range.first), count,
                                     chars.data()) != 0;
        if (!packed) break;
        Range out{.first = range.first};
        // Texture places are divided by the height of this attempt: row 512 is 0.5 in an image
        // 1024 high but 0.25 in one of 2048.
        for (const stbtt_packedchar& c : chars)
          out.glyphs.push_back({.x0 = c.xoff, .y0 = c.yoff, .x1 = c.xoff2, .y1 = c.yoff2,
                                .u0 = c.x0 / static_cast<float>(atlas->_width), .v0 = c.y0 / static_cast<float>(height),
                                .u1 = c.x1 / static_cast<float>(atlas->_width), .v1 = c.y1 / static_cast<float>(height),
                                .advance = c.xadvance});
        atlas->_faces[face].ranges.push_back(std::move(out));
      }
    }
    // Runs after success and failure alike, since the packer's working memory belongs to this
    // attempt alone.
    stbtt_PackEnd(&pack);
    if (packed) return atlas;
  }
  error = regular.string() + ": the glyphs do not fit in the atlas";
  return nullptr;
}

const Glyph* FontAtlas::FindIn(const Face& face, char32_t codepoint) const {
  // The first test keeps the unsigned subtraction from wrapping. For 0x41 in the range from 0x20
  // the index is 33.
  for (const Range& range : face.ranges)
    if (codepoint >= range.first && codepoint - range.first < range.glyphs.size()) return &range.glyphs[codepoint - range.first];
  return nullptr;
}

const Glyph* FontAtlas::Find(char32_t codepoint, bool bold) const {
  const Face& face = _faces[bold && _hasBold ? 1 : 0];
  // The fallback searches the same face, so bold text gets a bold '?'.
  if (const Glyph* glyph = FindIn(face, codepoint)) return glyph;
  return FindIn(face, U'?');
}

}  // namespace engine::text
