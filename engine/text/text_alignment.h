#pragma once
// Where lines of text sit in their rectangle: rows upper, middle, lower; columns left, centre, right.

namespace engine::text {

enum class TextAlignment {
  UPPER_LEFT, UPPER_CENTER, UPPER_RIGHT,
  MIDDLE_LEFT, MIDDLE_CENTER, MIDDLE_RIGHT,
  LOWER_LEFT, LOWER_CENTER, LOWER_RIGHT,
};

}  // namespace engine::text
