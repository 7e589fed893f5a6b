#pragma once
// A soldier standing idle: its presentation hears of it through OnStay.

#include "engine/core/event.h"
#include "game/army/base_action.h"

class StayAction : public BaseAction {
 public:
  void Tick(float /*deltaTime*/) override {}

  // Raised each time the action is switched on.
  engine::Sink<> OnStay() { return _onStay.AsSink(); }

 protected:
  void OnChangeEnabled(bool value) override {
    if (value) _onStay.Raise();
  }

 private:
  engine::Event<> _onStay;
};
