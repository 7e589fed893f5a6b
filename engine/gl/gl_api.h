#pragma once
// The GL entry points the device draws with: desktop OpenGL 3.3 core through epoxy, or OpenGL ES
// 3.0 (WebGL2) in the browser. Only the device's own sources include this; both use the subset the
// two share, so one code path draws on either.

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine::gl {

// Put before every shader's body: the language version, and on ES the float precision that the
// desktop language takes for granted.
#if defined(__EMSCRIPTEN__)
inline constexpr const char* SHADER_PRELUDE = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
inline constexpr const char* SHADER_PRELUDE = "#version 330 core\n";
#endif

}  // namespace engine::gl
