#pragma once
// GLSL 4.30 sources of the backend's programs.

#include "engine/desktop/gl_program.h"

namespace engine::desktop {

struct ShaderSource {
  const char* name;
  const char* vertex;
  const char* fragment;
};

ShaderSource SourceOf(ProgramKind kind);

// Binding point of the per-instance "positionBuffer" the voxel program reads.
inline constexpr std::uint32_t POSITION_BUFFER_BINDING = 0;

}  // namespace engine::desktop
