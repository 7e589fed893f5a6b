#pragma once
// Builds the frame from the running engine: the enabled cameras of active objects in draw order,
// the scene's light, the active, enabled mesh renderers and particle effects, the instanced draws
// issued since the last frame, and the UI trees. Reuses its storage from frame to frame.

#include <span>

#include "engine/render/frame.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {
class Engine;
}

namespace engine::render {

// Behind every draw when no camera clears the screen.
inline constexpr Color NO_CAMERA_BACKGROUND{0.08f, 0.08f, 0.1f, 1};

class FrameBuilder {
 public:
  // For a `width` × `height` pixel target; nothing but the target size when either is not above zero.
  void Build(Engine& engine, int width, int height, std::span<const IndirectDraw> draws, Frame& out);

 private:
  ui::UiDrawListBuilder _ui;
};

// The enabled cameras of active objects in draw order (see camera.h). Cameras before the last one
// that clears the whole screen to its colour are left out: nothing of theirs would show.
std::vector<Camera*> CamerasInDrawOrder(const Engine& engine);
// The view through `camera` onto a `width` × `height` target.
FrameView MakeView(const Camera& camera, int width, int height);
// The light of the scene's main light, or of a default sun high on the left when there is none.
FrameLight SceneLight();

}  // namespace engine::render
