#pragma once
// Where the scene is heard from: 3-D sounds fade with distance from its object and pan by the
// object's right. Without an enabled listener the main camera listens.

#include "engine/audio/spatial_gains.h"
#include "engine/core/component.h"

namespace engine::audio {

class AudioListener : public Component {
 public:
  // The first enabled listener on an active object, else the enabled main camera, else the world's
  // origin facing +z. Requires a running engine.
  static Listener Current();
};

}  // namespace engine::audio
