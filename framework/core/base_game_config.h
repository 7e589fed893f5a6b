#pragma once
// The process-wide debug switch: set once by the framework's start-up from the application record.

struct BaseGameConfig {
  static inline bool IsDebug = false;
};
