#pragma once
// Owner and only writer of the player record. Every stored change is saved to "User.dat" at once
// (through the background save writer); coin and level changes are announced after the save.

#include <optional>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "game/model/user_data.h"

namespace org::vandrel::pellmoor::controllers {

enum class UpdateUserType { UNKNOWN = 0, COIN = 1, LEVEL = 2, STAGE = 3 };
// How a coin change is shown: only WORLD spawns a flying label; UI is treated like NONE.
enum class IncCoinsType { NONE = 0, WORLD = 1, UI = 2 };

class UserDataController {
 public:
  static constexpr const char* SAVE_FILENAME = "User.dat";

  // The single controller of this run.
  static UserDataController& Instance();

  // Loads "User.dat"; without one (or with an unreadable one) starts a new record, unsaved.
  void Init();
  bool HasRecord() const { return _userData.has_value(); }

  // With no record loaded these read 0, 1, 1 and 0.
  double Coins() const { return _userData ? _userData->Coins() : 0; }
  int Level() const { return _userData ? _userData->Level() : 1; }
  int Stage() const { return _userData ? _userData->Stage() : 1; }
  float StageProgress() const { return _userData ? _userData->StageProgress() : 0; }

  // Mutators need Init first; before it they log an error and change nothing.
  // A WORLD change raises OnIncCoinsWorldPos with `shownCount` when given (a display that folds in
  // gains credited earlier without one), else with `count`.
  void ChangeCoins(double count, IncCoinsType type, engine::Vector3 pos, std::optional<double> shownCount = {});
  void IncLevel();
  void IncStage();
  void SetStage(int value);
  // Stored (and saved) only when it moved by more than 0.005.
  void SetStageProgress(float value);
  void ResetAll();

  engine::Sink<const models::UserData&, UpdateUserType> OnUpdateUser() { return _onUpdateUser.AsSink(); }
  engine::Sink<double, engine::Vector3> OnIncCoinsWorldPos() { return _onIncCoinsWorldPos.AsSink(); }

 private:
  static constexpr float PROGRESS_SAVE_STEP = 0.005f;

  bool RequireRecord(const char* operation) const;
  void Save() const;

  std::optional<models::UserData> _userData;
  engine::Event<const models::UserData&, UpdateUserType> _onUpdateUser;
  engine::Event<double, engine::Vector3> _onIncCoinsWorldPos;
};

}  // namespace org::vandrel::pellmoor::controllers
