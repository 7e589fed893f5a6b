#pragma once
// Process-wide single instances of plain services and controllers, created on first access and
// kept for the whole run: until the engine that was running at their creation shuts down. A later
// engine (the next test, say) gets a fresh instance instead of a stale one.

#include <memory>

#include "engine/core/engine.h"

namespace engine {

template <class T>
class RunSingleton {
 public:
  // Requires a running engine.
  static T& Instance() {
    State& state = Get();
    if (!state.instance) {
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

}  // namespace engine
