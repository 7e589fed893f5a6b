#pragma once
// A linked GL shader program with its uniform locations looked up once, and the shared set of the
// programs the device draws with, compiled on first use.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace engine::gl {

class GlProgram {
 public:
  // Compiles and links the bodies after SHADER_PRELUDE; on failure the program is invalid and the
  // compiler's log is in Error().
  GlProgram(const char* name, const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  bool Valid() const { return _program != 0; }
  const std::string& Error() const { return _error; }
  void Use() const;
  // -1 when the program has no such uniform (the GL ignores writes there).
  std::int32_t Uniform(const char* name);

 private:
  std::uint32_t _program = 0;  // GL name
  std::string _error;
  std::map<std::string, std::int32_t, std::less<>> _uniforms;
};

// The backend's programs by role.
enum class ProgramKind { VOXEL, LIT, UNLIT, WATER, PARTICLES, UI };

class ProgramLibrary {
 public:
  // Null (and reported once on the log stream) when the program does not build.
  GlProgram* Get(ProgramKind kind);

 private:
  std::map<ProgramKind, std::unique_ptr<GlProgram>> _programs;
};

}  // namespace engine::gl
