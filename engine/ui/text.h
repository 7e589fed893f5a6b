#pragma once
// A text label: what it says and how. The UI's draw list lays out its glyphs.

#include <cmath>
#include <string>

#include "engine/core/math.h"
#include "engine/text/text_alignment.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

using TextAlignment = text::TextAlignment;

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

  // A rim `width` UI units wide around the glyphs, in `color`, drawn under them: it keeps a label
  // readable over a background of its own colour. A width not above zero (the default) draws none.
  Color OutlineColor() const { return _outlineColor; }
  float OutlineWidth() const { return _outlineWidth; }
  void SetOutline(Color color, float width) {
    _outlineColor = color;
    _outlineWidth = std::isfinite(width) && width > 0 ? width : 0;
  }
  // A copy of the glyphs moved by `offset` UI units (y up), in `color`, drawn under the outline.
  // A zero offset (the default) draws none.
  Color ShadowColor() const { return _shadowColor; }
  Vector2 ShadowOffset() const { return _shadowOffset; }
  void SetShadow(Color color, Vector2 offset) {
    _shadowColor = color;
    _shadowOffset = std::isfinite(offset.x) && std::isfinite(offset.y) ? offset : Vector2{};
  }

 private:
  std::string _text;
  float _fontSize = DEFAULT_FONT_SIZE;
  TextAlignment _alignment = TextAlignment::UPPER_LEFT;
  bool _richText = true;
  Color _outlineColor = Color::Black();
  float _outlineWidth = 0;
  Color _shadowColor = Color::Black();
  Vector2 _shadowOffset;
};

}  // namespace engine::ui
