#pragma once
// Where components find the render device: one device per running engine, presented at the
// engine's render point of every frame. Until a backend sets its own, the engine draws headless.

#include <memory>

#include "engine/render/headless_render_device.h"
#include "engine/render/render_device.h"

namespace engine::render {

class Graphics {
 public:
  // The running engine's device; a HeadlessRenderDevice unless SetDevice gave another.
  // Requires a running engine.
  static RenderDevice& Device();
  // Replaces the running engine's device; buffers made on the old one are gone with it, so call
  // this before anything draws. Null puts a fresh headless device in.
  static void SetDevice(std::unique_ptr<RenderDevice> device);
  // The running engine's device when it is headless, else null.
  static HeadlessRenderDevice* Headless();
};

}  // namespace engine::render
