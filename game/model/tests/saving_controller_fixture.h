#pragma once
// A fresh engine with the controller under test, and what that controller's file holds.

#include <optional>

#include "engine/core/tests/engine_fixture.h"
#include "framework/services/service_save_data.h"

namespace game_model_testing {

template <class Controller, class Record>
class SavingControllerFixture : public engine::testing::EngineFixture {
 protected:
  Controller& controller = Controller::Instance();

  // The file's record once every pending save is written; empty while there is no file.
  std::optional<Record> Saved() {
    org::vandrel::framework::services::ServiceSaveData::Flush();
    return org::vandrel::framework::services::ServiceSaveData::Load<Record>(Controller::SAVE_FILENAME);
  }
};

}  // namespace game_model_testing
