/*
 * Turns label text into runs of one style each. The parser walks the bytes once and gathers
 * literal ones in a buffer; an accepted tag flushes that buffer under the style in force before
 * changing it, while a rejected tag goes into the buffer as plain text. Opening tags push the
 * style they replace onto a stack, and closing tags take it back from there. Tags are matched on
 * raw bytes, and UTF-8 is decoded only when a run is finished.
 */
#include "engine/text/rich_text.h"

#include <cstdlib>
#include <cstdint>
#include <utility>

namespace engine::text {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct NamedColor {
  std::string_view name;
  std::uint32_t rgb;
};
// Names are compared exactly, so "Red" with a capital is not found.
constexpr NamedColor NAMED[] = {
    {"aqua", 0x00FFFF},  {"black", 0x000000},   {"blue", 0x0000FF},   {"brown", 0xA52A2A},   {"cyan", 0x00FFFF},
    {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF}, {"green", 0x008000}, {"grey", 0x808080},  {"gray", 0x808080},
    {"lightblue", 0xADD8E6}, {"lime", 0x00FF00}, {"magenta", 0xFF00FF}, {"maroon", 0x800000}, {"navy", 0x000080},
    {"olive", 0x808000}, {"orange", 0xFFA500},  {"purple", 0x800080}, {"red", 0xFF0000},     {"silver", 0xC0C0C0},
    {"teal", 0x008080},  {"white", 0xFFFFFF},   {"yellow", 0xFFFF00},
};

// Takes 0xRRGGBB: 0xFFA500 gives red 1, green 165/255 and blue 0.
Color FromRgb(std::uint32_t rgb, float alpha = 1) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// Italic has a kind although no style field goes with it, so that "</i>" finds its opening tag on
// the stack.
enum class TagKind { COLOR, BOLD, ITALIC, SIZE };

struct Style {
  Color color;
  bool bold = false;
  float size = 0;
};

}  // namespace

// One pair of matching quotes around the value is dropped. `out` is written only when the result
// is true.
bool ParseColor(std::string_view text, Color& out) {
  if (!text.empty() && (text.front() == '"' || text.front() == '\'') && text.size() >= 2 && text.back() == text.front())
    text = text.substr(1, text.size() - 2);
  if (!text.empty() && text.front() == '#') {
    std::string_view hex = text.substr(1);
    std::uint32_t value = 0;
    for (char c : hex) {
      const int digit = HexDigit(c);
      if (digit < 0) return false;
      // Past eight digits the unsigned value wraps, which does not matter because the length check
      // below turns such text down.
      value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    switch (hex.size()) {
      case 3: {
        const std::uint32_t r = (value >> 8) & 0xF, g = (value >> 4) & 0xF, b = value & 0xF;
        // Multiplying by 17 doubles a hex digit: 0x8 becomes 136, which is 0x88, and 0xF becomes
        // 255.
        out = FromRgb((r * 17) << 16 | (g * 17) << 8 | b * 17);
        return true;
      }
      case 6: out = FromRgb(value); return true;
      case 8: out = FromRgb(value >> 8, static_cast<float>(value & 0xFF) / 255.0f); return true;
      default: return false;
    }
  }
  for (const NamedColor& named : NAMED)
    if (named.name == text) {
      out = FromRgb(named.rgb);
      return true;
    }
  return false;
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The high bits of the first byte give the sequence length; 0 marks a byte that cannot start
    // one, such as a stray continuation byte.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // The mask strips the length bits. For the bytes D0 A9, 0xD0 & 0x1F is 0x10, and shifting in
    // 0x29 gives U+0429.
    char32_t codepoint = length == 1 ? lead : lead & (0x7F >> length);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      valid = valid && (next >> 6) == 0x2;
      codepoint = (codepoint << 6) | (next & 0x3F);
    }
    out.push_back(valid ? codepoint : U'\uFFFD');
    // After a broken sequence only its first byte is skipped, so an ordinary letter behind it is
    // still decoded.
    i += valid ? static_cast<std::size_t>(length) : 1;
  }
  return out;
}

std::vector<TextRun> ParseRichText(std::string_view text, Color base, bool markup) {
  std::vector<TextRun> runs;
  std::vector<std::pair<TagKind, Style>> open;  // the style before each open tag
  Style style{.color = base};
  std::string pending;
  // Adjacent tags leave nothing pending, so they produce no empty runs.
  auto flush = [&] {
    if (pending.empty()) return;
    runs.push_back({.text = DecodeUtf8(pending), .color = style.color, .bold = style.bold, .size = style.size});
    pending.clear();
  };
  // Closes the latest open tag of `kind`, ending the run before it; false when none is open.
  auto close = [&](TagKind kind) {
    for (auto it = open.rbegin(); it != open.rend(); ++it)
      if (it->first == kind) {
        flush();
        style = it->second;
        // The base of a reverse iterator lies one past its element, hence the step before erasing.
        open.erase(std::next(it).base());
        return true;
      }
    return false;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t end = markup && text[i] == '<' ? text.find('>', i) : std::string_view::npos;
    if (end == std::string_view::npos) {
      pending.push_back(text[i]);
      continue;
    }
    const std::string_view tag = text.substr(i + 1, end - i - 1);
    Style next = style;
    bool known = true;
    if (tag == "b") {
      next.bold = true;
    } else if (tag == "i") {
      // Shown upright: the font has no oblique face loaded.
    } else if (tag.rfind("color=", 0) == 0) {
      Color color;
      known = ParseColor(tag.substr(6), color);
      next.color = {color.r, color.g, color.b, color.a * base.a};
    } else if (tag.rfind("size=", 0) == 0) {
      const std::string number(tag.substr(5));
      char* parsed = nullptr;
      const float size = std::strtof(number.c_str(), &parsed);
      // The whole text must be a number, so "12px" is refused; the range comparisons also turn
      // down NaN and infinity.
      known = !number.empty() && parsed == number.c_str() + number.size() && size > 0 && size < 1e4f;
      next.size = size;
    } else if (tag == "/b" || tag == "/i" || tag == "/color" || tag == "/size") {
      const TagKind kind = tag == "/b" ? TagKind::BOLD : tag == "/i" ? TagKind::ITALIC : tag == "/color" ? TagKind::COLOR : TagKind::SIZE;
      if (close(kind)) {
        i = end;
        continue;
      }
      known = false;
    } else {
      known = false;
    }
    if (!known) {
      // Only the '<' is taken as text and scanning resumes right behind it, so a real tag before
      // the same '>' is still recognised.
      pending.push_back(text[i]);
      continue;
    }
    flush();
    // Only the four opening forms get this far, so a first letter of 'c' is enough to tell a
    // colour from a size.
    const TagKind kind = tag == "b" ? TagKind::BOLD : tag == "i" ? TagKind::ITALIC : tag[0] == 'c' ? TagKind::COLOR : TagKind::SIZE;
    open.emplace_back(kind, style);
    style = next;
    i = end;
  }
  // Tags left open at the end need no closing; the last run simply keeps their style.
  flush();
  return runs;
}

}  // namespace engine::text
