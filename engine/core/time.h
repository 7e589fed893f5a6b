#pragma once
// The engine's clock for the current frame. Scaled time stops while the time scale is 0; unscaled
// and real time go on. Inside a fixed step DeltaTime() is the fixed step.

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
  std::int64_t _frameCount = 0;
  int _targetFrameRate = -1;
  bool _inFixedStep = false;
};

}  // namespace engine
