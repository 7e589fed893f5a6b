/*
 * Keeps each kind of property in its own map, so a colour and a float may share a name. Reads go
 * through find, not operator[], so asking for an unset name adds no entry.
 */
#include "engine/render/material.h"

namespace engine::render {

std::optional<Color> Material::FindColor(const std::string& name) const {
  auto found = _colors.find(name);
  if (found == _colors.end()) return std::nullopt;
  return found->second;
}

float Material::GetFloat(const std::string& name) const {
  auto found = _floats.find(name);
  return found == _floats.end() ? 0.0f : found->second;
}

void Material::SetBuffer(const std::string& name, BufferId buffer) {
  // Erasing keeps invalid ids out of the map, so Buffers() lists bound buffers only.
  if (!buffer) {
    _buffers.erase(name);
    return;
  }
  _buffers[name] = buffer;
}

BufferId Material::GetBuffer(const std::string& name) const {
  auto found = _buffers.find(name);
  return found == _buffers.end() ? BufferId{} : found->second;
}

}  // namespace engine::render
