#pragma once
// A social SDK that runs on the device alone: it initialises without a network, at the start of
// the next frame (as an SDK that talks to its server would, only sooner) or at once, and counts
// what it is asked, for tests and headless runs.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/callback.h"
#include "platform/analytics/analytics_sdk.h"

namespace platform::analytics {

class LocalSocialSdk : public SocialSdk {
 public:
  enum class Completion {
    NEXT_FRAME,  // completion handlers run at the start of the running engine's next frame
    AT_ONCE,     // inside Init
  };

  explicit LocalSocialSdk(Completion completion = Completion::NEXT_FRAME) : _completion(completion) {}
  ~LocalSocialSdk() override;
  LocalSocialSdk(const LocalSocialSdk&) = delete;
  LocalSocialSdk& operator=(const LocalSocialSdk&) = delete;

  bool IsInitialized() const override { return _initialized; }
  // An SDK already initialised still completes, the same way.
  void Init(std::function<void()> onInitComplete) override;
  void ActivateApp() override { ++_activations; }

  // Tests: the next initialisations end without success (the handlers still run).
  void SetInitFails(bool fails) { _initFails = fails; }
  int InitCalls() const { return _initCalls; }
  int Activations() const { return _activations; }

 private:
  void Complete();

  Completion _completion;
  bool _initialized = false;
  bool _initFails = false;
  int _initCalls = 0;
  int _activations = 0;
  std::vector<std::function<void()>> _pending;
  engine::Action _onBeginFrame;  // subscribed while handlers are pending
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace platform::analytics
