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
  for (OpacityGroup* group : object.GetComponents<OpacityGroup>())
    if (group->Enabled() && !group->BlocksPointer()) return true;
  return false;
}

bool ClipsOut(const GameObject& object, Vector2 pixels) {
  const RectMask* mask = object.GetComponent<RectMask>();
  if (!mask || !mask->Enabled()) return false;
  const RectTransform* rect = object.GetComponent<RectTransform>();
  return rect && !rect->ContainsScreenPoint(pixels);
}

bool HitsOwnGraphic(const GameObject& object, Vector2 pixels) {
  for (Graphic* graphic : object.GetComponents<Graphic>()) {
    if (!graphic->Enabled() || !graphic->RaycastTarget()) continue;
    const RectTransform* rect = graphic->GetRectTransform();
    if (rect && rect->ContainsScreenPoint(pixels)) return true;
  }
  return false;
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

std::vector<UiRoot*> RootsInDrawOrder(const Engine& engine) {
  std::vector<UiRoot*> roots;
  for (UiRoot* root : engine.FindObjectsOfType<UiRoot>())
    if (root->IsActiveAndEnabled()) roots.push_back(root);
  std::stable_sort(roots.begin(), roots.end(),
                   [](const UiRoot* a, const UiRoot* b) { return a->SortOrder() < b->SortOrder(); });
  return roots;
}

GameObject* RaycastTopmost(const Engine& engine, Vector2 pixels) {
  const std::vector<UiRoot*> roots = RootsInDrawOrder(engine);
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
