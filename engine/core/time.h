#pragma once
// The engine's clock for the current frame. Scaled time stops while the time scale is 0; unscaled
// and real time go on. Inside a fixed step DeltaTime() is the fixed step. The calendar (UnixTime)
// is real time counted from a start date, so it is as simulated as real time is.

#include <cstdint>

namespace engine {

class Time {
 public:
  static constexpr float FIXED_DELTA_TIME = 0.02f;
  // Most scaled time one frame feeds to fixed steps, so a stall does not run dozens of them.
  static constexpr float MAXIMUM_FIXED_CATCH_UP = 1.0f / 3.0f;

  float DeltaTime() const { return _inFixedStep ? FIXED_DELTA_TIME : _deltaTime; }
  float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
  float FixedDeltaTime() const { return FIXED_DELTA_TIME; }
  float TimeScale() const { return _timeScale; }
  void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
  // Seconds of scaled time since start.
  double TimeSinceStart() const { return _time; }
  double UnscaledTime() const { return _unscaledTime; }
  // Wall-clock seconds since start in real-time runs; the sum of frame times in simulated runs.
  double RealtimeSinceStartup() const { return _realtime; }

  // The fixed date a run's calendar starts at unless told otherwise: a replayed run then sees the
  // same dates whatever day it is replayed on. 2026-01-01 00:00:00 UTC.
  static constexpr double SIMULATED_CALENDAR_START = 1767225600;
  // Seconds since 1970-01-01 00:00:00 UTC on the run's calendar: its start plus real time since
  // startup. The one source of dates for game code; nothing in the game reads the system clock.
  double UnixTime() const { return _calendarStart + _realtime; }
  double CalendarStart() const { return _calendarStart; }
  // Runs on the wall clock start the calendar at the wall's date, once, before their first frame.
  void SetCalendarStart(double unixSeconds) { _calendarStart = unixSeconds; }
  std::int64_t FrameCount() const { return _frameCount; }
  // Frames per second the real-time runner aims for; -1 runs as fast as possible.
  int TargetFrameRate() const { return _targetFrameRate; }
  void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }
  bool InFixedStep() const { return _inFixedStep; }

  // Starts a new frame of `unscaledDelta` seconds; the engine's frame runner calls it.
  void BeginFrame(float unscaledDelta, double realtime) {
    if (unscaledDelta < 0) unscaledDelta = 0;
    _unscaledDeltaTime = unscaledDelta;
    _deltaTime = unscaledDelta * _timeScale;
    _unscaledTime += unscaledDelta;
    _time += _deltaTime;
    _realtime = realtime;
    ++_frameCount;
  }
  void SetInFixedStep(bool inFixedStep) { _inFixedStep = inFixedStep; }

 private:
  float _deltaTime = 0;
  float _unscaledDeltaTime = 0;
  float _timeScale = 1;
  double _time = 0;
  double _unscaledTime = 0;
  double _realtime = 0;
  double _calendarStart = SIMULATED_CALENDAR_START;
  std::int64_t _frameCount = 0;
  int _targetFrameRate = -1;
  bool _inFixedStep = false;
};

}  // namespace engine
