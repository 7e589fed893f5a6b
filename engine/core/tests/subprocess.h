#pragma once
// Whether a test may start another program (the game itself, a reference checker): wasm under
// node has no processes to start, so such tests skip there.

namespace engine::testing {

inline constexpr bool CAN_START_PROGRAMS =
#ifdef __EMSCRIPTEN__
    false;
#else
    true;
#endif

inline constexpr const char* CANNOT_START_PROGRAMS = "starts another program, which wasm under node cannot";

}  // namespace engine::testing
