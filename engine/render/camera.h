#pragma once
// A viewpoint on the scene, taken from its object's transform: the camera looks along its local +z
// with +y up. Enabled cameras draw in order of depth, lowest first (on equal depth the main one
// last, then the first made last), each into its viewport after its clear; the main camera is the
// enabled one marked main (the first such in creation order).

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::render {

enum class Projection { PERSPECTIVE, ORTHOGRAPHIC };

// Which side of the screen a perspective camera's field of view spans.
enum class FieldOfViewAxis {
  VERTICAL,  // the height, whatever the screen's shape
  // The height of a landscape screen and the width of a portrait one: what a square view of that
  // angle frames stays in view on a screen of any shape.
  NARROWER_SIDE,
};

// What a camera clears its viewport to before it draws.
enum class CameraClear {
  COLOR,    // its background colour, and depth
  DEPTH,    // depth only: it draws over the cameras before it
  NOTHING,
};

class Camera : public Component {
 public:
  Projection GetProjection() const { return _projection; }
  void SetProjection(Projection projection) { _projection = projection; }
  // Field of view in degrees across the side FieldOfViewAxis names, perspective only; kept
  // within (0, 179].
  float FieldOfView() const { return _fieldOfView; }
  void SetFieldOfView(float degrees);
  FieldOfViewAxis GetFieldOfViewAxis() const { return _fieldOfViewAxis; }
  void SetFieldOfViewAxis(FieldOfViewAxis axis) { _fieldOfViewAxis = axis; }
  // The vertical field of view in degrees that the device draws with on a screen of `aspect`
  // (width / height); an aspect not above zero counts as square.
  float VerticalFieldOfView(float aspect) const;
  // Half the view's height in world units, orthographic only.
  float OrthographicSize() const { return _orthographicSize; }
  void SetOrthographicSize(float size) { _orthographicSize = size > 0 ? size : _orthographicSize; }
  float NearClip() const { return _nearClip; }
  float FarClip() const { return _farClip; }
  void SetClipPlanes(float nearClip, float farClip);
  // What the frame is cleared to before this camera draws.
  Color BackgroundColor() const { return _background; }
  void SetBackgroundColor(Color color) { _background = color; }
  CameraClear GetClear() const { return _clear; }
  void SetClear(CameraClear clear) { _clear = clear; }
  // The part of the screen drawn, 0..1 from the lower-left corner; cut to the screen, and left as
  // it was when that leaves nothing.
  Rect Viewport() const { return _viewport; }
  void SetViewport(Rect viewport);
  float Depth() const { return _depth; }
  void SetDepth(float depth) { _depth = depth; }
  bool IsMain() const { return _isMain; }
  void SetMain(bool isMain) { _isMain = isMain; }

  // Where `world` lands in this camera's view of a screen of `aspect` (width / height): x and y
  // from 0 to 1 across the screen from its lower-left corner, z the distance in front of the
  // camera along its forward (negative behind it). The device projects with the same maths.
  Vector3 WorldToViewportPoint(Vector3 world, float aspect) const;

  // The enabled main camera of the running engine, or null.
  static Camera* Main();

 private:
  Projection _projection = Projection::PERSPECTIVE;
  float _fieldOfView = 60;
  FieldOfViewAxis _fieldOfViewAxis = FieldOfViewAxis::VERTICAL;
  float _orthographicSize = 5;
  float _nearClip = 0.3f;
  float _farClip = 1000;
  Color _background{0.35f, 0.55f, 0.8f, 1};
  CameraClear _clear = CameraClear::COLOR;
  Rect _viewport{0, 0, 1, 1};
  float _depth = 0;
  bool _isMain = false;
};

}  // namespace engine::render
