#pragma once
// The debug switch of the running engine's run: set once by the framework's start-up from the
// application record, and off again for the next engine.

struct BaseGameConfig {
  // False until start-up sets it, and whenever no engine runs.
  static bool IsDebug();
  // Without a running engine there is no run to set it for, and nothing happens.
  static void SetDebug(bool isDebug);
};
