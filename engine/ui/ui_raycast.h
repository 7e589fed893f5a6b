#pragma once
// Hit tests against every UI tree on screen. Roots with a higher sort order come first (equal
// orders: the later-made root is on top); inside a tree later siblings are drawn over earlier
// ones and children over their parent. An element is hit when it is active, has an enabled
// graphic that is a raycast target and whose screen rectangle holds the point, lies inside the
// rectangles of the enabled masks above it and below no group that lets the pointer through.
// A root inside another tree is tested as a tree of its own.

#include <vector>

#include "engine/core/math.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace engine::ui {

class UiRoot;

// Active, enabled roots from the bottom of the draw order to the top. The form that fills
// `roots` (emptied first) reuses its storage, for callers that ask every frame.
void RootsInDrawOrder(const Engine& engine, std::vector<UiRoot*>& roots);
std::vector<UiRoot*> RootsInDrawOrder(const Engine& engine);
// The topmost element hit at `pixels` (lower-left origin); null when none is. `roots` is scratch
// space the caller keeps so that repeated tests allocate nothing.
GameObject* RaycastTopmost(const Engine& engine, Vector2 pixels, std::vector<UiRoot*>& roots);
GameObject* RaycastTopmost(const Engine& engine, Vector2 pixels);

}  // namespace engine::ui
