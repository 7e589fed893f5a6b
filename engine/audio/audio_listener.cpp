/*
 * Picks the listener afresh on each call, from the scene's components, and reduces it to a
 * position and a right direction.
 */
#include "engine/audio/audio_listener.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace engine::audio {

namespace {

Listener PoseOf(const Component& component) {
  const Transform& transform = component.GetTransform();
  return {transform.Position(), transform.Right()};
}

}  // namespace

Listener AudioListener::Current() {
  const Engine& engine = Engine::Current();
  // Asked every frame: walked without allocating.
  const Component* found = nullptr;
  engine.ForEachObjectOfType<AudioListener>([&found](AudioListener& listener) {
    // The walk goes on after a match, so the null test is what keeps the first enabled listener
    // instead of the last.
    if (!found && listener.Enabled()) found = &listener;
  });
  if (!found) {
    engine.ForEachObjectOfType<render::Camera>([&found](render::Camera& camera) {
      if (!found && camera.IsMain() && camera.Enabled()) found = &camera;
    });
  }
  return found ? PoseOf(*found) : Listener{};
}

}  // namespace engine::audio
