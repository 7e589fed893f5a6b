#include "game/model/user_data_controller.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/run_singleton.h"
#include "framework/services/service_save_data.h"
#include "game/model/user_data_record.h"

namespace org::vandrel::pellmoor::controllers {

using framework::services::ServiceSaveData;
using models::UserData;

namespace {

// The shortest text that reads back as the same value ("nan", "-inf", "-1e+308", "0.25").
std::string NumberText(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.15g", value);
  if (std::isfinite(value) && std::strtod(text, nullptr) != value) std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

template <class T>
T Clamped(T value, T low, T high, const char* field, std::vector<std::string>& changes) {
  T kept = value;
  if (!(value >= low)) kept = low;  // NaN too
  else if (value > high) kept = high;
  if (kept != value)  // NaN differs from everything
    changes.push_back(std::string(field) + " " + NumberText(value) + " set to " + NumberText(kept));
  return kept;
}

// Every value into its range; one text per value changed.
std::vector<std::string> Repair(UserData& data) {
  std::vector<std::string> changes;
  const double coins = Clamped(data.Coins(), 0.0, UserDataController::MAX_COINS, "Coins", changes);
  const int level = Clamped(data.Level(), 1, UserDataController::MAX_LEVEL, "Level", changes);
  const int stage = Clamped(data.Stage(), 1, UserDataController::MAX_STAGE, "Stage", changes);
  const float progress = Clamped(data.StageProgress(), 0.0f, 1.0f, "StageProgress", changes);
  if (!changes.empty()) data = UserData::FromValues(coins, level, stage, progress);
  return changes;
}

}  // namespace

UserDataController& UserDataController::Instance() { return engine::RunSingleton<UserDataController>::Instance(); }

// Changed only once a record exists, so there is always one to encode. The record is saved many
// times a minute: the encoder and the save's buffer are kept, so a warm save allocates nothing.
UserDataController::UserDataController()
    : _save(SAVE_FILENAME, [this, encoder = framework::services::SaveRecord<UserData>::Encoder()](std::string& out) mutable {
        encoder.Encode(*_userData, out);
      }) {}

void UserDataController::Init() {
  std::optional<UserData> loaded = ServiceSaveData::Load<UserData>(SAVE_FILENAME, Repair);
  _userData = loaded ? *loaded : UserData::NewInstance();
}

bool UserDataController::RequireRecord(const char* operation) const {
  if (_userData) return true;
  // Mutating before Init is a start-up fault; report it instead of dereferencing nothing.
  engine::Engine::Current().Log().Error(std::string("UserDataController.") + operation + ": no record (Init has not run)");
  return false;
}

void UserDataController::ChangeCoins(double count, IncCoinsType type, engine::Vector3 pos,
                                     std::optional<double> shownCount) {
  if (!RequireRecord("ChangeCoins")) return;
  const double sum = _userData->Coins() + count;
  if (std::isfinite(sum)) {
    _userData->ChangeCoins(count);
  } else if (!std::isnan(sum)) {
    const UserData& data = *_userData;
    _userData = UserData::FromValues(sum > 0 ? MAX_COINS : -MAX_COINS, data.Level(), data.Stage(), data.StageProgress());
  }
  Save();
  if (type == IncCoinsType::WORLD) _onIncCoinsWorldPos.Raise(shownCount.value_or(count), pos);
  _onUpdateUser.Raise(*_userData, UpdateUserType::COIN);
}

void UserDataController::IncLevel() {
  if (!RequireRecord("IncLevel")) return;
  if (_userData->Level() < MAX_LEVEL) _userData->IncLevel();
  Save();
  _onUpdateUser.Raise(*_userData, UpdateUserType::LEVEL);
}

void UserDataController::IncStage() {
  if (!RequireRecord("IncStage")) return;
  if (_userData->Stage() < MAX_STAGE) _userData->SetStage(_userData->Stage() + 1);
  _userData->SetStageProgress(0);
  Save();
}

void UserDataController::SetStage(int value) {
  if (!RequireRecord("SetStage")) return;
  _userData->SetStage(value < 1 ? 1 : value > MAX_STAGE ? MAX_STAGE : value);
  _userData->SetStageProgress(0);
  Save();
}

void UserDataController::SetStageProgress(float value) {
  if (!RequireRecord("SetStageProgress")) return;
  // An overkill on the last voxel gives a share past 1; the stored share stays in 0..1.
  if (value > 1) value = 1;
  if (value < 0) value = 0;
  if (!(std::fabs(_userData->StageProgress() - value) > PROGRESS_SAVE_STEP)) return;
  _userData->SetStageProgress(value);
  Save();
}

void UserDataController::ResetAll() {
  _userData = UserData::NewInstance();
  Save();
}

}  // namespace org::vandrel::pellmoor::controllers
