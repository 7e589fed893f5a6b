#pragma once
// Whether this build may start threads. Browsers without shared memory have none: work that would
// go to a background thread is done at once there.

namespace engine {

inline constexpr bool HAS_THREADS =
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    false;
#else
    true;
#endif

}  // namespace engine
