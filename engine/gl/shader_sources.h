#pragma once
// The bodies of the device's programs, in the language GLSL 3.30 and GLSL ES 3.00 share; the
// version line and precisions (SHADER_PRELUDE in gl_api.h) are put before them when compiled.

#include <cstdint>

#include "engine/gl/gl_program.h"

namespace engine::gl {

struct ShaderSource {
  const char* name;
  const char* vertex;
  const char* fragment;
};

ShaderSource SourceOf(ProgramKind kind);

// Attribute location of the voxel program's per-instance entry, read from the "positionBuffer".
inline constexpr std::uint32_t INSTANCE_ENTRY_ATTRIBUTE = 2;

}  // namespace engine::gl
