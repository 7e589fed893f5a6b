#pragma once
// The mixer's three output groups as the game names them.

#include <cstdint>

namespace org::vandrel::framework::services::sound {

enum class AudioGroup : std::int32_t { MUSIC = 0, UI = 1, GAME = 2 };

}  // namespace org::vandrel::framework::services::sound
