#pragma once
// The win menu's template: the title, the stage label, the reward, the multiplier strip with its
// marker, the X3 video button and COLLECT. Registered by RegisterGameMenus.

#include <vector>

#include "engine/core/game_object.h"

namespace org::vandrel::corvath {

// The multiples of the strip's tiles, left to right as the menu opens: their mean is close to the
// X3 the button promises.
inline const std::vector<int> WIN_TILE_MULTIPLIERS{2, 3, 4, 5, 3, 2, 3};

inline constexpr const char* WIN_COINS_TEXT = "Panel/Coins";
inline constexpr const char* WIN_MULTIPLIER_STRIP = "Panel/MultiplierScroll";

void BuildWinMenu(engine::GameObject& root);

}  // namespace org::vandrel::corvath
