#pragma once
// Label text split into styled runs. With markup on, "<color=#rrggbb[aa]>" or "<color=name>",
// "<b>", "<i>" and "<size=N>" open a style and "</color>", "</b>", "</i>", "</size>" close the
// latest of that kind; anything else in angle brackets is shown as written. UTF-8 is decoded, and a
// malformed byte shows as U+FFFD.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine::text {

struct TextRun {
  std::u32string text;
  Color color;
  bool bold = false;
  float size = 0;  // UI units; 0 keeps the label's own size
};

// `base` is the label's colour; a markup colour replaces its red, green and blue and multiplies its
// alpha, so a fading label fades its coloured words too.
std::vector<TextRun> ParseRichText(std::string_view text, Color base, bool markup);

// "#rgb", "#rrggbb", "#rrggbbaa" or a colour name ("red", "orange", …); false for anything else.
bool ParseColor(std::string_view text, Color& out);

std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine::text
