#pragma once
// An engine whose logger writes: a stand-in for the debug console's error counter switches it on,
// and every error line the logger writes reaches `errors` as "title: message".

#include "engine/core/tests/engine_fixture.h"
#include "framework/core/tests/logging_console.h"

namespace game_model_testing {

class LogCaptureFixture : public engine::testing::EngineFixture {
 protected:
  LogCaptureFixture() { org::vandrel::framework::testing::StartLoggingConsole(scene.CreateObject("Console")); }
};

}  // namespace game_model_testing
