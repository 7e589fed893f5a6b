/*
 * Copies the text from left to right, replacing placeholders as it meets them; inserted text is
 * not scanned again, so braces in the parameter come out as they are.
 */
#include "framework/localization/text_format.h"

namespace org::vandrel::framework::models {

namespace {

// The length of a "{0...}" placeholder at `at`, or 0.
std::size_t PlaceholderAt(std::string_view text, std::size_t at) {
  if (text.substr(at, 2) != "{0") return 0;
  const std::size_t close = text.find('}', at);
  if (close == std::string_view::npos) return 0;
  const std::size_t next = at + 2;
  if (next != close && text[next] != ',' && text[next] != ':') return 0;
  // An inner brace means the first part was never closed: "{0:{1}" stays as written.
  if (text.substr(next, close - next).find('{') != std::string_view::npos) return 0;
  return close - at + 1;
}

}  // namespace

std::string FormatWithParam(std::string_view text, std::string_view param) {
  std::string out;
  out.reserve(text.size() + param.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::string_view pair = text.substr(i, 2);
    // Doubled braces are tested first, so "{{0}}" gives "{0}" and not the parameter in braces.
    if (pair == "{{" || pair == "}}") {
      out += text[i];
      i += 2;
    } else if (const std::size_t length = PlaceholderAt(text, i)) {
      out += param;
      i += length;
    } else {
      out += text[i];
      ++i;
    }
  }
  return out;
}

}  // namespace org::vandrel::framework::models
