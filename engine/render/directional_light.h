#pragma once
// Sunlight for the scene: light travels along its object's forward axis. The frame is lit
// by the first active, enabled one, or by a default sun from above when there is none.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::render {

class DirectionalLight : public Component {
 public:
  Color GetColor() const { return _color; }
  void SetColor(Color color) { _color = color; }
  float Intensity() const { return _intensity; }
  void SetIntensity(float intensity) { _intensity = intensity >= 0 ? intensity : 0; }
  // Light that reaches every surface whatever its facing.
  Color AmbientColor() const { return _ambient; }
  void SetAmbientColor(Color color) { _ambient = color; }

  // The running engine's first active, enabled light, or null.
  static DirectionalLight* Main();

 private:
  Color _color{1, 0.96f, 0.9f, 1};
  float _intensity = 1;
  Color _ambient{0.42f, 0.45f, 0.52f, 1};
};

}  // namespace engine::render
