/*
 * Answers what the opacity groups on an object and its ancestors add up to, by one shared walk up
 * the parents. Nothing is cached, so a changed group or parent counts at the next query.
 */
#include "engine/ui/opacity_group.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace engine::ui {

namespace {
// Calls `visit` for each enabled group from `object` up to the tree's root; stops when it returns false.
template <class F>
void ForEachGroupAbove(const GameObject& object, F&& visit) {
  bool goOn = true;
  // `goOn` ends both the walk over one object's groups and the climb; a disabled group leaves it
  // true without being visited.
  for (const GameObject* current = &object; current && goOn; current = current->Parent())
    current->ForEachComponent<OpacityGroup>([&](const OpacityGroup& group) { return goOn = !group.Enabled() || visit(group); });
}
}  // namespace

// Infinities and NaN become fully opaque; finite values are clamped.
void OpacityGroup::SetAlpha(float alpha) { _alpha = std::isfinite(alpha) ? Clamp01(alpha) : 1; }

float OpacityGroup::EffectiveAlpha(const GameObject& object) {
  float alpha = 1;
  ForEachGroupAbove(object, [&alpha](const OpacityGroup& group) {
    alpha *= group.Alpha();
    return true;
  });
  return alpha;
}

bool OpacityGroup::AllowsInteraction(const GameObject& object) {
  bool allowed = true;
  // The walk stops at the first refusal, so no later group can overwrite it.
  ForEachGroupAbove(object, [&allowed](const OpacityGroup& group) { return allowed = group.Interactable(); });
  return allowed;
}

bool OpacityGroup::AllowsPointer(const GameObject& object) {
  bool allowed = true;
  ForEachGroupAbove(object, [&allowed](const OpacityGroup& group) { return allowed = group.BlocksPointer(); });
  return allowed;
}

}  // namespace engine::ui
