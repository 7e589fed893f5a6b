#pragma once
// Owner and only writer of the player record. Stored changes are saved to "User.dat" once a frame,
// at its end (through the background save writer); anything that reads or flushes the file first
// gets the newest record. Coin and level changes are announced once stored.
// The record's values stay in range: a loaded file is repaired field by field (see Init), and no
// change takes a value past its bounds, so nothing computed from them can overflow.

#include <limits>
#include <optional>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "framework/services/service_save_data.h"
#include "game/model/user_data.h"

namespace org::vandrel::pellmoor::controllers {

enum class UpdateUserType { UNKNOWN = 0, COIN = 1, LEVEL = 2, STAGE = 3 };
// How a coin change is shown: only WORLD spawns a flying label; UI is treated like NONE.
enum class IncCoinsType { NONE = 0, WORLD = 1, UI = 2 };

class UserDataController {
 public:
  static constexpr const char* SAVE_FILENAME = "User.dat";
  // Level and stage stay in 1..this. Far beyond any real player (a stage takes well over ten
  // seconds to play and collect, so this is months of play without a break), and small enough that
  // every sum and conversion done on them stays exact and far from overflowing an int.
  static constexpr int MAX_LEVEL = 1'000'000;
  static constexpr int MAX_STAGE = 1'000'000;
  // Coins stay finite.
  static constexpr double MAX_COINS = std::numeric_limits<double>::max();

  // The single controller of this run.
  static UserDataController& Instance();

  UserDataController();

  // Loads "User.dat"; without one (or with an unreadable one) starts a new record, unsaved.
  // A record that decodes keeps every value in range and has the others brought into range
  // (coins finite and at least 0, level and stage 1..MAX_*, progress 0..1), the original kept
  // aside and one line logged (ServiceSaveData::Load with a repair).
  void Init();
  bool HasRecord() const { return _userData.has_value(); }

  // With no record loaded these read 0, 1, 1 and 0.
  double Coins() const { return _userData ? _userData->Coins() : 0; }
  int Level() const { return _userData ? _userData->Level() : 1; }
  int Stage() const { return _userData ? _userData->Stage() : 1; }
  float StageProgress() const { return _userData ? _userData->StageProgress() : 0; }

  // Mutators need Init first; before it they log an error and change nothing.
  // Coins that would leave the finite range stop at ±MAX_COINS; a NaN change is ignored.
  // A WORLD change raises OnIncCoinsWorldPos with `shownCount` when given (a display that folds in
  // gains credited earlier without one), else with `count`.
  void ChangeCoins(double count, IncCoinsType type, engine::Vector3 pos, std::optional<double> shownCount = {});
  // Level and stage stop at their MAX_*; SetStage takes `value` into 1..MAX_STAGE.
  void IncLevel();
  void IncStage();
  void SetStage(int value);
  // Taken into 0..1, then stored (and saved) only when it moved by more than 0.005.
  void SetStageProgress(float value);
  void ResetAll();

  engine::Sink<const models::UserData&, UpdateUserType> OnUpdateUser() { return _onUpdateUser.AsSink(); }
  engine::Sink<double, engine::Vector3> OnIncCoinsWorldPos() { return _onIncCoinsWorldPos.AsSink(); }

 private:
  static constexpr float PROGRESS_SAVE_STEP = 0.005f;

  bool RequireRecord(const char* operation) const;
  void Save() { _save.Changed(); }

  std::optional<models::UserData> _userData;
  // After the record: it ends first, saving a change still pending.
  framework::services::ServiceSaveData::DeferredSave _save;
  engine::Event<const models::UserData&, UpdateUserType> _onUpdateUser;
  engine::Event<double, engine::Vector3> _onIncCoinsWorldPos;
};

}  // namespace org::vandrel::pellmoor::controllers
