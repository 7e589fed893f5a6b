#pragma once
// A text label. Layout and glyphs are the renderer's; this holds what it needs to draw.

#include <string>

#include "engine/ui/graphic.h"

namespace engine::ui {

enum class TextAlignment {
  UPPER_LEFT, UPPER_CENTER, UPPER_RIGHT,
  MIDDLE_LEFT, MIDDLE_CENTER, MIDDLE_RIGHT,
  LOWER_LEFT, LOWER_CENTER, LOWER_RIGHT,
};

class Text : public Graphic {
 public:
  static constexpr float DEFAULT_FONT_SIZE = 32;

  const std::string& GetText() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }
  // UI units; values not above zero are ignored.
  float FontSize() const { return _fontSize; }
  void SetFontSize(float size) {
    if (size > 0) _fontSize = size;
  }
  TextAlignment Alignment() const { return _alignment; }
  void SetAlignment(TextAlignment alignment) { _alignment = alignment; }
  // Whether markup such as "<color=…>" and "<b>" is drawn as styling rather than shown.
  bool RichText() const { return _richText; }
  void SetRichText(bool rich) { _richText = rich; }

 private:
  std::string _text;
  float _fontSize = DEFAULT_FONT_SIZE;
  TextAlignment _alignment = TextAlignment::UPPER_LEFT;
  bool _richText = true;
};

}  // namespace engine::ui
