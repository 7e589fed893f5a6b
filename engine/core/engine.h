#pragma once
// The engine: one run of the program. It owns the services (engine_services.h), the registry of
// live components, the destroy queue and the frame runner, and hears of pause, focus and shutdown.
// One engine runs at a time; Engine::Current() reaches it from code that has no scene object at
// hand (plain services).

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/destroy_queue.h"
#include "engine/core/engine_services.h"
#include "engine/core/event.h"
#include "engine/core/exception_guard.h"
#include "engine/core/frame_runner.h"
#include "engine/core/game_object.h"

namespace engine {

class Engine {
 public:
  // Throws std::logic_error while another engine is running: a program has one run at a time.
  explicit Engine(EngineSettings settings);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine. Only valid while one exists.
  static Engine& Current();
  static bool HasCurrent() { return _current != nullptr; }

  Time& GetTime() { return _services.GetTime(); }
  Input& GetInput() { return _services.GetInput(); }
  SceneManager& Scenes() { return _services.Scenes(); }
  Templates& GetTemplates() { return _services.GetTemplates(); }
  LogStream& Log() { return _services.Log(); }
  Random& GetRandom() { return _services.GetRandom(); }
  KeyValueStore& Store() { return _services.Store(); }
  AppInfo& App() { return _services.App(); }
  const Assets& GetAssets() const { return _services.GetAssets(); }
  const std::filesystem::path& PersistentDataPath() const { return _services.PersistentDataPath(); }

  // One frame of `unscaledDelta` simulated seconds (tests and headless runs).
  void Step(float unscaledDelta) { _frames.Step(unscaledDelta); }
  void RunFrames(int count, float frameTime);
  // One frame timed by the wall clock; waits to keep to the target frame rate.
  void StepRealTime() { _frames.StepRealTime(); }

  void RequestQuit() { _quitRequested = true; }
  bool QuitRequested() const { return _quitRequested; }
  // Tell every active component; pausing or losing focus also writes the key-value store.
  void SetApplicationPaused(bool paused);
  void SetApplicationFocused(bool focused);

  // Backends hook in here: input before the frame's work, drawing after its late pass.
  Sink<> OnBeginFrame() { return _frames.OnBeginFrame(); }
  Sink<> OnRender() { return _frames.OnRender(); }
  // Raised after the components' FixedUpdate of every fixed step, inside the step: where a
  // physics world advances.
  Sink<> OnFixedStep() { return _frames.OnFixedStep(); }
  // Services that are not components hear of pause, focus and shutdown here. OnShutdown is raised
  // after every scene is gone, so saves made by OnDestroy hooks are included; a subscriber added
  // while it is raised is called too, so a service made during shutdown still ends with the run.
  Sink<bool> OnPauseChanged() { return _onPauseChanged.AsSink(); }
  Sink<bool> OnFocusChanged() { return _onFocusChanged.AsSink(); }
  Sink<> OnShutdown() { return _onShutdown.AsSink(); }

  // Components made in this run so far: a frame that leaves it unchanged created nothing.
  std::uint64_t ComponentsCreated() const { return _registry.Index().CreatedCount(); }

  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    return _registry.FindAll<T>(includeInactive);
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    return _registry.FindFirst<T>(includeInactive);
  }
  // Calls `visit(T&)` for each match in creation order, allocating nothing: for lookups made every
  // frame. A visit that returns false ends the walk. A component destroyed or deactivated by an earlier call is passed over; one added during
  // the walk is not visited.
  template <class T, class F>
  void ForEachObjectOfType(F&& visit, bool includeInactive = false) const {
    _registry.ForEach<T>(includeInactive, std::forward<F>(visit));
  }

  // Holds back Awake / OnEnable of components added while it lives, then runs them in order.
  class LifecycleBatch {
   public:
    explicit LifecycleBatch(Engine& engine) : _registry(engine._registry) { _registry.SuspendLifecycle(); }
    ~LifecycleBatch() { _registry.ResumeLifecycle(); }
    LifecycleBatch(const LifecycleBatch&) = delete;
    LifecycleBatch& operator=(const LifecycleBatch&) = delete;

   private:
    ComponentRegistry& _registry;
  };

  // Runs `call` and reports an exception that escapes it on the log stream instead of letting it
  // end the frame. The report names the component and `phase` ("Update", "Routine").
  template <class F>
  bool Guarded(const Component* component, const char* phase, F&& call) {
    return _guard.Run(component, phase, std::forward<F>(call));
  }

 private:
  friend class Component;
  friend class GameObject;
  friend class SceneManager;

  // Refuses a second engine before anything of this one is made.
  struct SoleRun {
    SoleRun();
  };

  void Register(Component& component, const ComponentType& type) { _registry.Register(component, type); }
  void Refresh(Component& component) { _registry.Refresh(component); }
  void RequestDestroy(GameObject& object) { _destroys.Request(object); }
  void RequestDestroy(Component& component) { _destroys.Request(component); }
  void DestroyAfter(GameObject& object, float delay);
  // Frees at once: OnDisable, then OnDestroy children first, then every handle turns null.
  void DestroyNow(GameObject& object) { _destroys.DestroyNow(object); }
  void DestroyNow(Component& component) { _destroys.DestroyNow(component); }
  void BroadcastToActive(const char* phase, void (Component::*hook)(bool), bool value);

  static Engine* _current;

  SoleRun _soleRun;
  EngineServices _services;
  ExceptionGuard _guard{_services.Log()};
  ComponentRegistry _registry{_guard};
  DestroyQueue _destroys{_registry, _guard};
  FrameRunner _frames{_services, _registry, _destroys, _guard};
  bool _quitRequested = false;
  Event<bool> _onPauseChanged;
  Event<bool> _onFocusChanged;
  Event<> _onShutdown;
};

}  // namespace engine
