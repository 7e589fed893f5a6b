#pragma once
// The engine: owns the clock, the scenes, the templates, the log stream, the random generator, the
// key-value store, the assets and the application facts, and runs frames. One engine runs at a time;
// Engine::Current() reaches it from code that has no scene object at hand (plain services).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/app_info.h"
#include "engine/core/assets.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/key_value_store.h"
#include "engine/core/log_stream.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"

namespace engine {

struct EngineSettings {
  std::filesystem::path dataFolder;  // the persistent data folder; made when missing
  std::filesystem::path assetsFolder = Assets::DefaultRoot();
  AppInfo app;
  std::uint64_t seed = 0;  // 0: a fresh seed from the system
  std::ostream* logEcho = nullptr;  // where log lines are echoed; null for none
};

class Engine {
 public:
  explicit Engine(EngineSettings settings);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine. Only valid while one exists.
  static Engine& Current();
  static bool HasCurrent() { return _current != nullptr; }

  Time& GetTime() { return _time; }
  Input& GetInput() { return _input; }
  SceneManager& Scenes() { return *_scenes; }
  Templates& GetTemplates() { return _templates; }
  LogStream& Log() { return _log; }
  Random& GetRandom() { return _random; }
  KeyValueStore& Store() { return *_store; }
  AppInfo& App() { return _app; }
  const Assets& GetAssets() const { return _assets; }
  const std::filesystem::path& PersistentDataPath() const { return _dataFolder; }

  // One frame of `unscaledDelta` simulated seconds (tests and headless runs).
  void Step(float unscaledDelta);
  void RunFrames(int count, float frameTime);
  // One frame timed by the wall clock; waits to keep to the target frame rate.
  void StepRealTime();

  void RequestQuit() { _quitRequested = true; }
  bool QuitRequested() const { return _quitRequested; }
  // Tell every active component; pausing or losing focus also writes the key-value store.
  void SetApplicationPaused(bool paused);
  void SetApplicationFocused(bool focused);

  // Backends hook in here: input before the frame's work, drawing after its late pass.
  Sink<> OnBeginFrame() { return _onBeginFrame.AsSink(); }
  Sink<> OnRender() { return _onRender.AsSink(); }
  // Raised after the components' FixedUpdate of every fixed step, inside the step: where a
  // physics world advances.
  Sink<> OnFixedStep() { return _onFixedStep.AsSink(); }
  // Services that are not components hear of pause, focus and shutdown here. OnShutdown is raised
  // after every scene is gone, so saves made by OnDestroy hooks are included.
  Sink<bool> OnPauseChanged() { return _onPauseChanged.AsSink(); }
  Sink<bool> OnFocusChanged() { return _onFocusChanged.AsSink(); }
  Sink<> OnShutdown() { return _onShutdown.AsSink(); }

  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> found;
    for (Component* component : _components)
      if (auto* match = Findable<T>(component, includeInactive)) found.push_back(match);
    return found;
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Component* component : _components)
      if (auto* match = Findable<T>(component, includeInactive)) return match;
    return nullptr;
  }

  // Holds back Awake / OnEnable of components added while it lives, then runs them in order.
  class LifecycleBatch {
   public:
    explicit LifecycleBatch(Engine& engine) : _engine(engine) { ++_engine._suspendDepth; }
    ~LifecycleBatch() { _engine.ResumeLifecycle(); }
    LifecycleBatch(const LifecycleBatch&) = delete;
    LifecycleBatch& operator=(const LifecycleBatch&) = delete;

   private:
    Engine& _engine;
  };

  // Runs `call` and reports an exception that escapes it on the log stream instead of letting it
  // end the frame. The report names the component and `phase` ("Update", "Routine").
  template <class F>
  bool Guarded(const Component* component, const char* phase, F&& call) {
    try {
      call();
      return true;
    } catch (const std::exception& exception) {
      ReportException(exception.what(), component, phase);
    } catch (...) {
      ReportException("unknown exception", component, phase);
    }
    return false;
  }

 private:
  friend class Component;
  friend class GameObject;
  friend class Scene;
  friend class SceneManager;

  template <class T>
  static T* Findable(Component* component, bool includeInactive) {
    if (!component || component->_destroyRequested) return nullptr;
    auto* match = dynamic_cast<T*>(component);
    if (!match || (!includeInactive && !component->Owner().ActiveInHierarchy())) return nullptr;
    return match;
  }

  void Frame(float unscaledDelta, double realtime);
  void StartPass();
  void FixedPass();
  void CallPass(void (Component::*hook)(), const char* name);
  void BroadcastToActive(const char* phase, void (Component::*hook)(bool), bool value);
  void InvokePass();
  void RoutinePass();
  void EndOfFrame();

  void Register(Component& component);
  void Refresh(Component& component);
  void ResumeLifecycle();
  void RequestDestroy(GameObject& object);
  void RequestDestroy(Component& component);
  void DestroyAfter(GameObject& object, float delay);
  // Frees at once: OnDisable, then OnDestroy children first, then every handle turns null.
  void DestroyNow(GameObject& object);
  void DestroyNow(Component& component);
  void NotifyDisabled(GameObject& object);
  void NotifyDestroyed(GameObject& object);
  void Unregister(Component& component);
  void ReportException(const std::string& what, const Component* component, const char* phase);

  static Engine* _current;

  std::filesystem::path _dataFolder;
  LogStream _log;
  Time _time;
  Input _input;
  Random _random;
  AppInfo _app;
  Assets _assets;
  std::unique_ptr<KeyValueStore> _store;
  Templates _templates;
  std::unique_ptr<SceneManager> _scenes;

  std::vector<Component*> _components;  // every live component, in creation order; null once freed
  bool _registryHasHoles = false;
  int _suspendDepth = 0;
  std::vector<Handle<Component>> _pendingRefresh;
  std::vector<Handle<GameObject>> _destroyObjects;
  std::vector<Handle<Component>> _destroyComponents;
  struct TimedDestroy {
    Handle<GameObject> object;
    double dueTime;
  };
  std::vector<TimedDestroy> _timedDestroys;
  double _fixedAccumulator = 0;
  double _simulatedRealtime = 0;
  std::chrono::steady_clock::time_point _startClock = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point _lastFrameClock = _startClock;
  bool _quitRequested = false;
  Event<> _onBeginFrame;
  Event<> _onRender;
  Event<> _onFixedStep;
  Event<bool> _onPauseChanged;
  Event<bool> _onFocusChanged;
  Event<> _onShutdown;
};

}  // namespace engine
