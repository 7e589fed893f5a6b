#include "framework/localization/text_case.h"

namespace org::vandrel::framework::models {

namespace {

char32_t UpperOf(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if (c < 0x80) return c;
  // Latin-1: à..þ except ÷; ÿ goes to Latin Extended-A.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if (c == 0xFF) return 0x178;
  if (c == 0xB5) return 0x39C;  // micro sign
  // Latin Extended-A pairs capital then small, on even code points, with two runs offset by one.
  if (c == 0x131) return U'I';  // dotless i
  if (c >= 0x100 && c <= 0x137 && c % 2 == 1) return c - 1;
  if (c >= 0x139 && c <= 0x148 && c % 2 == 0) return c - 1;
  if (c >= 0x14A && c <= 0x177 && c % 2 == 1) return c - 1;
  if (c >= 0x179 && c <= 0x17E && c % 2 == 0) return c - 1;
  if (c == 0x17F) return U'S';  // long s
  // Greek.
  if (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) return c - 0x20;
  if (c == 0x3C2) return 0x3A3;  // final sigma
  if (c == 0x3AC) return 0x386;
  if (c >= 0x3AD && c <= 0x3AF) return c - 0x25;
  if (c == 0x3CC) return 0x38C;
  if (c == 0x3CD || c == 0x3CE) return c - 0x3F;
  // Cyrillic: а..я, then ѐ..џ, then the paired letters from Ѡ on.
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  if (c >= 0x460 && c <= 0x481 && c % 2 == 1) return c - 1;
  if (c >= 0x48A && c <= 0x4BF && c % 2 == 1) return c - 1;
  if (c >= 0x4C1 && c <= 0x4CE && c % 2 == 0) return c - 1;
  if (c == 0x4CF) return 0x4C0;
  if (c >= 0x4D0 && c <= 0x52F && c % 2 == 1) return c - 1;
  return c;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The code point of a two-byte sequence at `at`, or 0 when there is none: every letter with an
// upper-case form above lies in one or two bytes.
char32_t TwoByteAt(std::string_view text, std::size_t at) {
  if (at + 1 >= text.size()) return 0;
  const auto lead = static_cast<unsigned char>(text[at]);
  const auto next = static_cast<unsigned char>(text[at + 1]);
  if (lead < 0xC2 || lead > 0xDF || (next & 0xC0) != 0x80) return 0;
  return static_cast<char32_t>(((lead & 0x1F) << 6) | (next & 0x3F));
}

}  // namespace

std::string ToUpperUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      out += static_cast<char>(UpperOf(byte));
      ++i;
      continue;
    }
    if (const char32_t c = TwoByteAt(text, i)) {
      AppendUtf8(out, UpperOf(c));
      i += 2;
      continue;
    }
    // Longer sequences and stray bytes are copied unchanged, byte by byte.
    out += text[i];
    ++i;
  }
  return out;
}

}  // namespace org::vandrel::framework::models
