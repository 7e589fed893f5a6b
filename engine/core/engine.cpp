#include "engine/core/engine.h"

#include <algorithm>
#include <random>
#include <thread>

namespace engine {

Engine* Engine::_current = nullptr;

namespace {
std::uint64_t FreshSeed() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}
}  // namespace

Engine::Engine(EngineSettings settings)
    : _dataFolder(std::move(settings.dataFolder)),
      _random(settings.seed ? settings.seed : FreshSeed()),
      _app(std::move(settings.app)),
      _assets(std::move(settings.assetsFolder)),
      _templates(*this) {
  _log.SetEcho(settings.logEcho);
  std::error_code error;
  std::filesystem::create_directories(_dataFolder, error);
  if (error) _log.Error("Engine: cannot create the data folder " + _dataFolder.string() + " (" + error.message() + ")");
  _store = std::make_unique<KeyValueStore>(_dataFolder / KeyValueStore::FILE_NAME, _log);
  if (_app.deviceUniqueIdentifier.empty()) _app.deviceUniqueIdentifier = DeviceUniqueIdentifier(_dataFolder);
  _scenes = std::make_unique<SceneManager>(*this);
  _current = this;
}

Engine::~Engine() {
  _scenes->UnloadAll();
  _onShutdown.Raise();
  _store->Save();
  if (_current == this) _current = nullptr;
}

Engine& Engine::Current() { return *_current; }

void Engine::Step(float unscaledDelta) {
  _simulatedRealtime += unscaledDelta < 0 ? 0 : unscaledDelta;
  Frame(unscaledDelta, _simulatedRealtime);
}

void Engine::RunFrames(int count, float frameTime) {
  for (int i = 0; i < count && !_quitRequested; ++i) Step(frameTime);
}

void Engine::StepRealTime() {
  using Clock = std::chrono::steady_clock;
  if (_time.TargetFrameRate() > 0) {
    auto deadline = _lastFrameClock + std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>(1.0 / _time.TargetFrameRate()));
    std::this_thread::sleep_until(deadline);
  }
  Clock::time_point now = Clock::now();
  float delta = std::chrono::duration<float>(now - _lastFrameClock).count();
  _lastFrameClock = now;
  Frame(delta, std::chrono::duration<double>(now - _startClock).count());
}

void Engine::Frame(float unscaledDelta, double realtime) {
  _time.BeginFrame(unscaledDelta, realtime);
  _onBeginFrame.Raise();
  _scenes->ProcessRequests();
  StartPass();
  FixedPass();
  CallPass(&Component::Update, "Update");
  InvokePass();
  RoutinePass();
  CallPass(&Component::LateUpdate, "LateUpdate");
  _onRender.Raise();
  EndOfFrame();
}

void Engine::StartPass() {
  // Re-reads the size: a component made in another's Start starts in this frame too.
  for (std::size_t i = 0; i < _components.size(); ++i) {
    Component* component = _components[i];
    if (!component || component->_started || !component->_enabledNotified || component->_destroyRequested) continue;
    component->_started = true;
    Guarded(component, "Start", [component] { component->Start(); });
  }
}

void Engine::FixedPass() {
  _fixedAccumulator += std::min(_time.DeltaTime(), Time::MAXIMUM_FIXED_CATCH_UP);
  // The small tolerance keeps 0.02 s frames from drifting into a skipped step.
  while (_fixedAccumulator + 1e-7 >= Time::FIXED_DELTA_TIME) {
    _fixedAccumulator -= Time::FIXED_DELTA_TIME;
    _time.SetInFixedStep(true);
    CallPass(&Component::FixedUpdate, "FixedUpdate");
    Guarded(nullptr, "FixedStep", [this] { _onFixedStep.Raise(); });
    _time.SetInFixedStep(false);
  }
}

void Engine::CallPass(void (Component::*hook)(), const char* name) {
  // Components made during the pass wait for their Start next frame, so the length is fixed here.
  const std::size_t count = _components.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = _components[i];
    if (!component || !component->_started || !component->_enabledNotified || component->_destroyRequested) continue;
    Guarded(component, name, [component, hook] { (component->*hook)(); });
  }
}

void Engine::InvokePass() {
  const double now = _time.TimeSinceStart();
  const std::size_t count = _components.size();
  std::vector<Action> due;
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = _components[i];
    if (!component || component->_invokes.empty() || component->_destroyRequested) continue;
    auto& invokes = component->_invokes;
    // Due calls leave the list before any runs, so a call may schedule or cancel others freely.
    due.clear();
    for (auto it = invokes.begin(); it != invokes.end();) {
      if (it->dueTime <= now) {
        due.push_back(std::move(it->action));
        it = invokes.erase(it);
      } else {
        ++it;
      }
    }
    Handle<Component> alive(component);
    for (const Action& action : due) {
      if (!alive) break;
      Guarded(component, "Invoke", [&action] { action(); });
    }
  }
}

void Engine::RoutinePass() {
  const std::size_t count = _components.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = _components[i];
    if (!component || component->_routines.empty() || component->_destroyRequested) continue;
    component->StepRoutines();
  }
}

void Engine::EndOfFrame() {
  const double now = _time.TimeSinceStart();
  for (auto it = _timedDestroys.begin(); it != _timedDestroys.end();) {
    if (!it->object) {
      it = _timedDestroys.erase(it);
    } else if (it->dueTime <= now) {
      RequestDestroy(*it->object);
      it = _timedDestroys.erase(it);
    } else {
      ++it;
    }
  }
  // OnDestroy may destroy more; a few rounds settle any sane chain.
  for (int round = 0; round < 16 && (!_destroyObjects.empty() || !_destroyComponents.empty()); ++round) {
    std::vector<Handle<Component>> components;
    components.swap(_destroyComponents);
    for (const auto& component : components)
      if (component) DestroyNow(*component);
    std::vector<Handle<GameObject>> objects;
    objects.swap(_destroyObjects);
    for (const auto& object : objects)
      if (object) DestroyNow(*object);
  }
  if (_registryHasHoles) {
    std::erase(_components, nullptr);
    for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->_registryIndex = i;
    _registryHasHoles = false;
  }
  _store->SaveIfDue(_time.RealtimeSinceStartup());
  _input.EndFrame();
}

void Engine::BroadcastToActive(const char* phase, void (Component::*hook)(bool), bool value) {
  for (std::size_t i = 0; i < _components.size(); ++i) {
    Component* component = _components[i];
    if (!component || !component->_enabledNotified) continue;
    Guarded(component, phase, [component, hook, value] { (component->*hook)(value); });
  }
}

void Engine::SetApplicationPaused(bool paused) {
  BroadcastToActive("OnApplicationPause", &Component::OnApplicationPause, paused);
  _onPauseChanged.Raise(paused);
  if (paused) _store->Save();
}

void Engine::SetApplicationFocused(bool focused) {
  BroadcastToActive("OnApplicationFocus", &Component::OnApplicationFocus, focused);
  _onFocusChanged.Raise(focused);
  if (!focused) _store->Save();
}

void Engine::Register(Component& component) {
  component._registryIndex = _components.size();
  _components.push_back(&component);
}

void Engine::Unregister(Component& component) {
  if (component._registryIndex < _components.size() && _components[component._registryIndex] == &component) {
    _components[component._registryIndex] = nullptr;
    _registryHasHoles = true;
  }
}

void Engine::Refresh(Component& component) {
  if (_suspendDepth > 0) {
    _pendingRefresh.emplace_back(&component);
    return;
  }
  GameObject& owner = component.Owner();
  if (owner.ActiveInHierarchy() && !component._awakened) {
    component._awakened = true;
    Guarded(&component, "Awake", [&component] { component.Awake(); });
  }
  // Awake may have changed the state, so it is read again.
  const bool active = owner.ActiveInHierarchy();
  const bool wanted = active && component._enabled && component._awakened && !component._destroyRequested;
  if (wanted && !component._enabledNotified) {
    component._enabledNotified = true;
    Guarded(&component, "OnEnable", [&component] { component.OnEnable(); });
  } else if (!wanted && component._enabledNotified) {
    component._enabledNotified = false;
    Guarded(&component, "OnDisable", [&component] { component.OnDisable(); });
  }
  if (!active) component.StopAllRoutines();
}

void Engine::ResumeLifecycle() {
  if (--_suspendDepth > 0) return;
  std::vector<Handle<Component>> pending;
  pending.swap(_pendingRefresh);
  for (const auto& component : pending)
    if (component) Refresh(*component);
}

void Engine::RequestDestroy(GameObject& object) {
  if (object._destroyRequested) return;
  object._destroyRequested = true;
  _destroyObjects.emplace_back(&object);
}

void Engine::RequestDestroy(Component& component) {
  if (component._destroyRequested) return;
  component._destroyRequested = true;
  _destroyComponents.emplace_back(&component);
}

void Engine::DestroyAfter(GameObject& object, float delay) {
  if (delay <= 0) {
    RequestDestroy(object);
    return;
  }
  _timedDestroys.push_back({Handle<GameObject>(&object), _time.TimeSinceStart() + delay});
}

void Engine::NotifyDisabled(GameObject& object) {
  for (std::size_t i = 0; i < object._components.size(); ++i) {
    Component& component = *object._components[i];
    component.StopAllRoutines();
    if (!component._enabledNotified) continue;
    component._enabledNotified = false;
    Guarded(&component, "OnDisable", [&component] { component.OnDisable(); });
  }
  for (std::size_t i = 0; i < object._children.size(); ++i) NotifyDisabled(*object._children[i]);
}

void Engine::NotifyDestroyed(GameObject& object) {
  for (std::size_t i = 0; i < object._children.size(); ++i) NotifyDestroyed(*object._children[i]);
  for (std::size_t i = 0; i < object._components.size(); ++i) {
    Component& component = *object._components[i];
    component._destroyRequested = true;
    if (component._awakened) Guarded(&component, "OnDestroy", [&component] { component.OnDestroy(); });
  }
}

namespace {
void ReleaseSubtree(GameObject& object, const std::function<void(Component&)>& unregister) {
  for (std::size_t i = 0; i < object.ChildCount(); ++i) ReleaseSubtree(object.Child(i), unregister);
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    Component& component = object.ComponentAt(i);
    component.CancelInvoke();
    component.StopAllRoutines();
    unregister(component);
    component.ReleaseHandles();
  }
  object.ReleaseHandles();
}
}  // namespace

void Engine::DestroyNow(GameObject& object) {
  object._destroyRequested = true;
  NotifyDisabled(object);
  NotifyDestroyed(object);
  ReleaseSubtree(object, [this](Component& component) { Unregister(component); });
  // Freed here: the unique_ptr leaves the parent's or the scene's list.
  std::unique_ptr<GameObject> owned = object.DetachFromParent();
}

void Engine::DestroyNow(Component& component) {
  component._destroyRequested = true;
  if (component._enabledNotified) {
    component._enabledNotified = false;
    Guarded(&component, "OnDisable", [&component] { component.OnDisable(); });
  }
  if (component._awakened) Guarded(&component, "OnDestroy", [&component] { component.OnDestroy(); });
  component.CancelInvoke();
  component.StopAllRoutines();
  Unregister(component);
  component.ReleaseHandles();
  component.Owner().RemoveComponent(component);
}

void Engine::ReportException(const std::string& what, const Component* component, const char* phase) {
  _log.Exception(what, (component ? component->Describe() : std::string("(engine)")) + "." + phase);
}

}  // namespace engine
