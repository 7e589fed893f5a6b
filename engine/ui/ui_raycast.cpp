#include "engine/ui/ui_raycast.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/opacity_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_root.h"

namespace engine::ui {

namespace {
bool LetsPointerThrough(const GameObject& object) {
  bool through = false;
  object.ForEachComponent<OpacityGroup>([&through](const OpacityGroup& group) {
    through = group.Enabled() && !group.BlocksPointer();
    return !through;
  });
  return through;
}

bool ClipsOut(const GameObject& object, Vector2 pixels) {
  const RectMask* mask = object.GetComponent<RectMask>();
  if (!mask || !mask->Enabled()) return false;
  const RectTransform* rect = object.GetComponent<RectTransform>();
  return rect && !rect->ContainsScreenPoint(pixels);
}

bool HitsOwnGraphic(const GameObject& object, Vector2 pixels) {
  bool hit = false;
  object.ForEachComponent<Graphic>([&](const Graphic& graphic) {
    if (!graphic.Enabled() || !graphic.RaycastTarget()) return true;
    const RectTransform* rect = graphic.GetRectTransform();
    hit = rect && rect->ContainsScreenPoint(pixels);
    return !hit;
  });
  return hit;
}

// The topmost hit in the subtree of `object`, whose parents are known to be active and to let
// the pointer reach it.
GameObject* HitInSubtree(GameObject& object, Vector2 pixels, bool isTreeRoot) {
  if (!object.ActiveSelf() || object.IsDestroyRequested()) return nullptr;
  if (!isTreeRoot && object.GetComponent<UiRoot>()) return nullptr;
  if (LetsPointerThrough(object) || ClipsOut(object, pixels)) return nullptr;
  for (std::size_t i = object.ChildCount(); i-- > 0;)
    if (GameObject* hit = HitInSubtree(object.Child(i), pixels, false)) return hit;
  return HitsOwnGraphic(object, pixels) ? &object : nullptr;
}
}  // namespace

void RootsInDrawOrder(const Engine& engine, std::vector<UiRoot*>& roots) {
  roots.clear();
  // Inserted after every root of the same order, so equal orders keep their creation order; a
  // sort with a buffer of its own would allocate on every call.
  engine.ForEachObjectOfType<UiRoot>([&roots](UiRoot& root) {
    if (!root.IsActiveAndEnabled()) return;
    const auto place = std::upper_bound(roots.begin(), roots.end(), root.SortOrder(),
                                        [](int order, const UiRoot* other) { return order < other->SortOrder(); });
    roots.insert(place, &root);
  });
}

std::vector<UiRoot*> RootsInDrawOrder(const Engine& engine) {
  std::vector<UiRoot*> roots;
  RootsInDrawOrder(engine, roots);
  return roots;
}

GameObject* RaycastTopmost(const Engine& engine, Vector2 pixels) {
  std::vector<UiRoot*> roots;
  return RaycastTopmost(engine, pixels, roots);
}

GameObject* RaycastTopmost(const Engine& engine, Vector2 pixels, std::vector<UiRoot*>& roots) {
  RootsInDrawOrder(engine, roots);
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
    GameObject& tree = (*it)->Owner();
    // The root's own parents still count for groups and masks.
    bool reachable = true;
    for (const GameObject* above = tree.Parent(); above && reachable; above = above->Parent())
      reachable = !LetsPointerThrough(*above) && !ClipsOut(*above, pixels);
    if (!reachable) continue;
    if (GameObject* hit = HitInSubtree(tree, pixels, true)) return hit;
  }
  return nullptr;
}

}  // namespace engine::ui
