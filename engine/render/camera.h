#pragma once
// A viewpoint on the scene, taken from its object's transform: the camera looks along its local +z
// with +y up. The device draws through the enabled camera with the highest depth; the main camera
// is the enabled one marked main (the first such in creation order).

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::render {

enum class Projection { PERSPECTIVE, ORTHOGRAPHIC };

class Camera : public Component {
 public:
  Projection GetProjection() const { return _projection; }
  void SetProjection(Projection projection) { _projection = projection; }
  // Vertical field of view in degrees, perspective only; kept within (0, 179].
  float FieldOfView() const { return _fieldOfView; }
  void SetFieldOfView(float degrees);
  // Half the view's height in world units, orthographic only.
  float OrthographicSize() const { return _orthographicSize; }
  void SetOrthographicSize(float size) { _orthographicSize = size > 0 ? size : _orthographicSize; }
  float NearClip() const { return _nearClip; }
  float FarClip() const { return _farClip; }
  void SetClipPlanes(float nearClip, float farClip);
  // What the frame is cleared to before this camera draws.
  Color BackgroundColor() const { return _background; }
  void SetBackgroundColor(Color color) { _background = color; }
  float Depth() const { return _depth; }
  void SetDepth(float depth) { _depth = depth; }
  bool IsMain() const { return _isMain; }
  void SetMain(bool isMain) { _isMain = isMain; }

  // The enabled main camera of the running engine, or null.
  static Camera* Main();

 private:
  Projection _projection = Projection::PERSPECTIVE;
  float _fieldOfView = 60;
  float _orthographicSize = 5;
  float _nearClip = 0.3f;
  float _farClip = 1000;
  Color _background{0.35f, 0.55f, 0.8f, 1};
  float _depth = 0;
  bool _isMain = false;
};

}  // namespace engine::render
