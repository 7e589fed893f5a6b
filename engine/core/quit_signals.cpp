#include "engine/core/quit_signals.h"

#include <atomic>
#include <csignal>

#include "engine/core/engine.h"

namespace engine {

namespace {

// Lock-free, so setting it is safe inside a signal handler.
std::atomic<bool> received{false};
static_assert(std::atomic<bool>::is_always_lock_free);

constexpr int SIGNALS[] = {SIGINT, SIGTERM};
struct sigaction previous[2];

extern "C" void OnQuitSignal(int) { received.store(true); }

}  // namespace

QuitSignals::QuitSignals(Engine& engine) {
  received.store(false);
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  // Back to the default after the first signal: a second one ends the program at once.
  action.sa_flags = SA_RESETHAND;
  for (int i = 0; i < 2; ++i) sigaction(SIGNALS[i], &action, &previous[i]);
  _frameCheck = engine.OnBeginFrame().Subscribe([&engine] {
    if (received.load()) engine.RequestQuit();
  });
}

QuitSignals::~QuitSignals() {
  for (int i = 0; i < 2; ++i) sigaction(SIGNALS[i], &previous[i], nullptr);
}

bool QuitSignals::Received() { return received.load(); }

}  // namespace engine
