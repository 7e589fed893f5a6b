#pragma once
// The canvas's drawing buffer follows its CSS size times the device pixel ratio, so the picture is
// sharp on a phone's dense screen; the UI lays out on those pixels.

#include "engine/web/web_input.h"

namespace engine {
class Engine;
}

namespace engine::web {

// The drawing buffer for a canvas laid out at `cssWidth` × `cssHeight` on a screen of
// `devicePixelRatio`: rounded to whole pixels, at least 1 × 1, and scaled down (keeping its shape)
// when it would pass `maxPixels`, which software renderers and small GPUs cannot fill every frame.
Surface SurfaceFor(double cssWidth, double cssHeight, double devicePixelRatio, long maxPixels);

// Writes the drawing buffer's size into the engine's application facts, the screen the UI lays
// out on.
void ApplyScreenSize(Engine& engine, const Surface& surface);

}  // namespace engine::web
