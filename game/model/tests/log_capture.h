#pragma once
// An engine whose logger writes: a stand-in for the debug console's error counter switches it on,
// and every error line the logger writes reaches `errors` as "title: message".

#include "engine/core/tests/engine_fixture.h"
#include "framework/core/debug_console_views.h"
#include "framework/core/log.h"

namespace game_model_testing {

struct ConsoleErrorCounter : org::vandrel::framework::test::IDebugRightButton {
  void IncCountLogErrors() override {}
  void IncCountExceptionErrors() override {}
};

class LogCaptureFixture : public engine::testing::EngineFixture {
 protected:
  LogCaptureFixture() {
    scene.CreateObject("Console").AddComponent<ConsoleErrorCounter>();
    org::vandrel::framework::Log::Init();
  }
  ~LogCaptureFixture() override { org::vandrel::framework::Log::ResetForTests(); }
};

}  // namespace game_model_testing
