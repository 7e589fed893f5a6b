#pragma once
// Process-wide single instances of plain services and controllers, created on first access and
// kept for the whole run: until the engine that was running at their creation shuts down. A later
// engine (the next test, say) gets a fresh instance instead of a stale one. One first made while
// the engine shuts down (by another's destructor, say) still ends with that engine.

#include <memory>
#include <stdexcept>

#include "engine/core/engine.h"

namespace engine {

template <class T>
class RunSingleton {
 public:
  // Requires a running engine: without one it throws, as there is no run to tie the instance to.
  static T& Instance() {
    State& state = Get();
    if (!state.instance) {
      if (!Engine::HasCurrent()) throw std::logic_error("RunSingleton: no engine is running");
      state.instance = std::make_unique<T>();
      Engine::Current().OnShutdown().Subscribe([] { Get().instance.reset(); });
    }
    return *state.instance;
  }
  // Null when none was created in this run.
  static T* Existing() { return Get().instance.get(); }

 private:
  struct State {
    std::unique_ptr<T> instance;
  };
  static State& Get() {
    static State state;
    return state;
  }
};

// One object the program installs for the running engine's run (a platform SDK, say). Get() is
// null until one is installed and whenever no engine runs; asking creates nothing, and the next
// engine starts with none.
template <class T>
class RunInstalled {
 public:
  static T* Get() {
    if (!Engine::HasCurrent()) return nullptr;
    State* state = RunSingleton<State>::Existing();
    return state ? state->value.get() : nullptr;
  }
  // Without a running engine there is no run to install into, and nothing happens.
  static void Install(std::shared_ptr<T> value) {
    if (!Engine::HasCurrent()) return;
    RunSingleton<State>::Instance().value = std::move(value);
  }

 private:
  struct State {
    std::shared_ptr<T> value;
  };
};

}  // namespace engine
