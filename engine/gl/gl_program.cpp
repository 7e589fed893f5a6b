/*
 * Builds shader programs from source text and hands them out by kind. The library's Get constructs
 * a program on first request, and the constructor compiles both stages, links them and gathers any
 * logs into one error text. A program name of zero marks failure throughout, and Get turns it into
 * null.
 */
#include "engine/gl/gl_program.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/gl/gl_api.h"
#include "engine/gl/shader_sources.h"

namespace engine::gl {

namespace {

GLuint Compile(GLenum stage, const char* body, std::string& error) {
  const GLuint shader = glCreateShader(stage);
  // The prelude goes first because the version directive must precede the shader's code.
  const char* parts[] = {SHADER_PRELUDE, body};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // At least one zeroed byte keeps the text terminated when the log is empty.
  std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1));
  glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  error += (stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + std::string(log.data());
  glDeleteShader(shader);
  return 0;
}

}  // namespace

GlProgram::GlProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, _error);
  // This stage is compiled even if the vertex stage failed, so one error text covers both.
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, _error);
  if (vertex && fragment) {
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[2048] = {};
      glGetProgramInfoLog(_program, sizeof(log), nullptr, log);
      _error += std::string("link: ") + log;
      glDeleteProgram(_program);
      _program = 0;
    }
  }
  // GL keeps an attached shader until its program is deleted, so a linked program is unaffected.
  if (vertex) glDeleteShader(vertex);
  if (fragment) glDeleteShader(fragment);
  if (!_error.empty()) _error = std::string("program \"") + name + "\": " + _error;
}

GlProgram::~GlProgram() {
  if (_program) glDeleteProgram(_program);
}

void GlProgram::Use() const { glUseProgram(_program); }

std::int32_t GlProgram::Uniform(const char* name) {
  auto found = _uniforms.find(name);
  if (found != _uniforms.end()) return found->second;
  const GLint location = _program ? glGetUniformLocation(_program, name) : -1;
  // A location of -1 is stored as well, so a missing uniform is looked up only once.
  _uniforms.emplace(name, location);
  return location;
}

GlProgram* ProgramLibrary::Get(ProgramKind kind) {
  auto found = _programs.find(kind);
  if (found == _programs.end()) {
    const ShaderSource source = SourceOf(kind);
    auto program = std::make_unique<GlProgram>(source.name, source.vertex, source.fragment);
    if (!program->Valid() && Engine::HasCurrent()) Engine::Current().Log().Error("GlRenderDevice: " + program->Error());
    // Failed programs are stored too, which prevents a rebuild and a repeated log message on each
    // request.
    found = _programs.emplace(kind, std::move(program)).first;
  }
  return found->second->Valid() ? found->second.get() : nullptr;
}
}  // namespace engine::gl
