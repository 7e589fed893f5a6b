#pragma once
// The device's haptic feedback as the framework sees it: one typed feedback per call. One haptics
// object serves a run: the program installs it before start-up (a logging one on the desktop, a
// recording one in tests and headless runs; a phone or browser would vibrate). Nothing vibrates
// while none is installed.

#include <memory>

namespace platform::haptics {

enum class Feedback {
  // Notifications.
  WARNING,
  FAILURE,
  SUCCESS,
  // Impacts.
  LIGHT,
  MEDIUM,
  HEAVY,
  // The device's own default, a plain vibration and a selection tick.
  DEFAULT,
  VIBRATE,
  SELECTION,
};

const char* ToString(Feedback feedback);

class Haptics {
 public:
  virtual ~Haptics() = default;
  virtual void Play(Feedback feedback) = 0;

  // The haptics of the running engine's run; null when none is installed or they are switched off.
  static Haptics* Current();
  // Installs `haptics` for the rest of the running engine's run (null uninstalls). Without a
  // running engine it does nothing.
  static void Install(std::shared_ptr<Haptics> haptics);
  // The plug-in's own on / off switch for the run, on at start; off, nothing vibrates.
  static bool Enabled();
  static void SetEnabled(bool enabled);
};

}  // namespace platform::haptics
