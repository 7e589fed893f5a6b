#pragma once
// Clips the elements below it to its own rectangle: pointer hits outside it miss them (and the
// renderer cuts their drawing there). A scroll view's viewport carries one.

#include "engine/core/component.h"

namespace engine::ui {

class RectMask : public Component {};

}  // namespace engine::ui
