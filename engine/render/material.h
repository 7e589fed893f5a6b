#pragma once
// A material: a shader by name and the named properties its shader reads (colours, floats and
// buffers). Shared by every draw that uses it; a property set now is seen by the next draw.

#include <map>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/render/gpu_buffer.h"

namespace engine::render {

class Material {
 public:
  Material() = default;
  explicit Material(std::string shaderName) : _shaderName(std::move(shaderName)) {}

  const std::string& ShaderName() const { return _shaderName; }

  void SetColor(const std::string& name, Color color) { _colors[name] = color; }
  // Null when the material has no colour of that name.
  std::optional<Color> FindColor(const std::string& name) const;
  // Black when unset.
  Color GetColor(const std::string& name) const { return FindColor(name).value_or(Color::Black()); }

  void SetFloat(const std::string& name, float value) { _floats[name] = value; }
  // 0 when unset.
  float GetFloat(const std::string& name) const;

  // Binds `buffer` under `name`; an invalid id unbinds.
  void SetBuffer(const std::string& name, BufferId buffer);
  // The invalid id when nothing is bound under `name`.
  BufferId GetBuffer(const std::string& name) const;
  const std::map<std::string, BufferId>& Buffers() const { return _buffers; }

 private:
  std::string _shaderName;
  std::map<std::string, Color> _colors;
  std::map<std::string, float> _floats;
  std::map<std::string, BufferId> _buffers;
};

}  // namespace engine::render
