/*
 * Moves a component through Awake, OnEnable and OnDisable by comparing its wanted state with flags
 * that record which hooks it has had, or parks it while a batch is open.
 */
#include "engine/core/component_registry.h"

#include "engine/core/exception_guard.h"

namespace engine {

void ComponentRegistry::Refresh(Component& component) {
  if (_suspendDepth > 0) {
    _pendingRefresh.emplace_back(&component);
    return;
  }
  GameObject& owner = component.Owner();
  if (owner.ActiveInHierarchy() && !component._awakened) {
    // Set before the call, so a Refresh made from inside Awake does not run it again.
    component._awakened = true;
    _guard.Run(&component, "Awake", [&component] { component.Awake(); });
  }
  // Awake may have changed the state, so it is read again.
  const bool active = owner.ActiveInHierarchy();
  const bool wanted = active && component._enabled && component._awakened && !component._destroyRequested;
  if (wanted && !component._enabledNotified) {
    component._enabledNotified = true;
    _guard.Run(&component, "OnEnable", [&component] { component.OnEnable(); });
  } else if (!wanted && component._enabledNotified) {
    component._enabledNotified = false;
    _guard.Run(&component, "OnDisable", [&component] { component.OnDisable(); });
  }
  // Disabling only the component leaves its routines running.
  if (!active) component.StopAllRoutines();
}

void ComponentRegistry::ResumeLifecycle() {
  if (--_suspendDepth > 0) return;
  std::vector<Handle<Component>> pending;
  // Swapped out first, so a batch opened by a hook fills a fresh list.
  pending.swap(_pendingRefresh);
  for (const auto& component : pending)
    if (component) Refresh(*component);
}

}  // namespace engine
