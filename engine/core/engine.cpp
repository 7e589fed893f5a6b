/*
 * Starts and ends a run, steps its frames and passes pause and focus changes to components first,
 * then to subscribers, then to the store.
 */
#include "engine/core/engine.h"

#include <stdexcept>

namespace engine {

Engine* Engine::_current = nullptr;

Engine::SoleRun::SoleRun() {
  if (_current)
    throw std::logic_error("Engine: another engine is still running; destroy it before making a new one");
}

// Set once the members are complete, so Current() is not usable while the services are being made.
Engine::Engine(EngineSettings settings) : _services(*this, std::move(settings)) { _current = this; }

Engine::~Engine() {
  Scenes().UnloadAll();
  _onShutdown.Drain();
  // Last of the three, to include what OnDestroy hooks and shutdown subscribers stored.
  Store().Save();
  if (_current == this) _current = nullptr;
}

Engine& Engine::Current() { return *_current; }

void Engine::RunFrames(int count, float frameTime) {
  // Quitting is tested between frames: a request during the third of ten lets that frame finish
  // and skips seven.
  for (int i = 0; i < count && !_quitRequested; ++i) Step(frameTime);
}

void Engine::DestroyAfter(GameObject& object, float delay) {
  // Even without a delay the object is queued, not freed at once.
  if (delay <= 0) {
    RequestDestroy(object);
    return;
  }
  _destroys.RequestAt(object, GetTime().TimeSinceStart() + delay);
}

void Engine::BroadcastToActive(const char* phase, void (Component::*hook)(bool), bool value) {
  for (std::size_t i = 0; i < _registry.Size(); ++i) {
    Component* component = _registry.At(i);
    if (!component || !component->_enabledNotified) continue;
    _guard.Run(component, phase, [component, hook, value] { (component->*hook)(value); });
  }
}

void Engine::SetApplicationPaused(bool paused) {
  BroadcastToActive("OnApplicationPause", &Component::OnApplicationPause, paused);
  _onPauseChanged.Raise(paused);
  if (paused) Store().Save();
}

void Engine::SetApplicationFocused(bool focused) {
  BroadcastToActive("OnApplicationFocus", &Component::OnApplicationFocus, focused);
  _onFocusChanged.Raise(focused);
  if (!focused) Store().Save();
}

}  // namespace engine
