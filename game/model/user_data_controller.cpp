#include "game/model/user_data_controller.h"

#include <cmath>

#include "engine/core/run_singleton.h"
#include "framework/services/service_save_data.h"
#include "game/model/user_data_record.h"

namespace org::vandrel::pellmoor::controllers {

using framework::services::ServiceSaveData;
using models::UserData;

UserDataController& UserDataController::Instance() { return engine::RunSingleton<UserDataController>::Instance(); }

void UserDataController::Init() {
  std::optional<UserData> loaded = ServiceSaveData::Load<UserData>(SAVE_FILENAME);
  _userData = loaded ? *loaded : UserData::NewInstance();
}

bool UserDataController::RequireRecord(const char* operation) const {
  if (_userData) return true;
  // Mutating before Init is a start-up fault; report it instead of dereferencing nothing.
  engine::Engine::Current().Log().Error(std::string("UserDataController.") + operation + ": no record (Init has not run)");
  return false;
}

void UserDataController::Save() const { ServiceSaveData::Save(*_userData, SAVE_FILENAME); }

void UserDataController::ChangeCoins(double count, IncCoinsType type, engine::Vector3 pos,
                                     std::optional<double> shownCount) {
  if (!RequireRecord("ChangeCoins")) return;
  _userData->ChangeCoins(count);
  Save();
  if (type == IncCoinsType::WORLD) _onIncCoinsWorldPos.Raise(shownCount.value_or(count), pos);
  _onUpdateUser.Raise(*_userData, UpdateUserType::COIN);
}

void UserDataController::IncLevel() {
  if (!RequireRecord("IncLevel")) return;
  _userData->IncLevel();
  Save();
  _onUpdateUser.Raise(*_userData, UpdateUserType::LEVEL);
}

void UserDataController::IncStage() {
  if (!RequireRecord("IncStage")) return;
  _userData->SetStage(_userData->Stage() + 1);
  _userData->SetStageProgress(0);
  Save();
}

void UserDataController::SetStage(int value) {
  if (!RequireRecord("SetStage")) return;
  _userData->SetStage(value);
  _userData->SetStageProgress(0);
  Save();
}

void UserDataController::SetStageProgress(float value) {
  if (!RequireRecord("SetStageProgress")) return;
  if (!(std::fabs(_userData->StageProgress() - value) > PROGRESS_SAVE_STEP)) return;
  _userData->SetStageProgress(value);
  Save();
}

void UserDataController::ResetAll() {
  _userData = UserData::NewInstance();
  Save();
}

}  // namespace org::vandrel::pellmoor::controllers
