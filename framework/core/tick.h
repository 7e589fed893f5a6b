#pragma once
// The three periodic calls an object can take from the Updater instead of its own engine hooks.
// Register through Updater::Add and unregister with Updater::Remove before the object goes away:
// the Updater holds plain references and owns nothing.

namespace org::vandrel::framework {

class ITick {
 public:
  // Once per frame, in registration order, before the Updater's delayed calls come due.
  virtual void Tick() = 0;

 protected:
  ~ITick() = default;
};

class ITickFixed {
 public:
  // Once per fixed step.
  virtual void TickFixed() = 0;

 protected:
  ~ITickFixed() = default;
};

class ITickLater {
 public:
  // Once per frame, late (after the engine's routines).
  virtual void TickLater() = 0;

 protected:
  ~ITickLater() = default;
};

}  // namespace org::vandrel::framework
