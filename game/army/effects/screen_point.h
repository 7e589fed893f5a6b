#pragma once
// Where a screen pixel lies in the x-y plane that 2-D physics works in. An orthographic camera
// maps pixels straight onto the plane; a perspective one casts a ray through the pixel onto
// z = 0 (or gives the point on its near plane when the ray misses it).

#include "engine/core/math.h"

namespace engine::render {
class Camera;
}

engine::Vector2 ScreenToWorldPoint2D(const engine::render::Camera& camera, engine::Vector2 pixels, int screenWidth,
                                     int screenHeight);
