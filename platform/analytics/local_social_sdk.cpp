#include "platform/analytics/local_social_sdk.h"

#include "engine/core/engine.h"

namespace platform::analytics {

LocalSocialSdk::~LocalSocialSdk() {
  // The frame hook may outlive us (a test keeps the engine); it checks this token first.
  *_alive = false;
}

void LocalSocialSdk::Init(std::function<void()> onInitComplete) {
  ++_initCalls;
  if (onInitComplete) _pending.push_back(std::move(onInitComplete));
  if (_completion == Completion::AT_ONCE || !engine::Engine::HasCurrent()) {
    Complete();
    return;
  }
  if (_onBeginFrame) return;  // already waiting for the next frame
  engine::Engine* engine = &engine::Engine::Current();
  std::weak_ptr<bool> alive = _alive;
  _onBeginFrame = engine::Action([this, alive, engine] {
    std::shared_ptr<bool> live = alive.lock();
    if (!live || !*live) return;
    engine->OnBeginFrame().Unsubscribe(_onBeginFrame);
    _onBeginFrame = nullptr;
    Complete();
  });
  engine->OnBeginFrame().Subscribe(_onBeginFrame);
}

void LocalSocialSdk::Complete() {
  if (!_initFails) _initialized = true;
  std::vector<std::function<void()>> handlers;
  handlers.swap(_pending);
  for (const auto& handler : handlers) handler();
}

}  // namespace platform::analytics
