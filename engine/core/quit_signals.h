#pragma once
// SIGINT and SIGTERM as an orderly quit: the handler only sets a flag; at the start of the next
// frame the engine is asked to quit (RequestQuit), so the run ends the usual way and its shutdown
// writes every pending save and the key-value store. A second signal while that runs has the
// default effect, so a stuck shutdown can still be interrupted.

#include "engine/core/connection.h"

namespace engine {

class Engine;

class QuitSignals {
 public:
  // Installs the handlers for `engine`'s run; the previous handlers come back on destruction,
  // which may come after the engine's.
  explicit QuitSignals(Engine& engine);
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  // Whether a quit signal arrived since the handlers were installed.
  static bool Received();

 private:
  ScopedConnection _frameCheck;
};

}  // namespace engine
