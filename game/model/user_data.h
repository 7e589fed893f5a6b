#pragma once
// The player's progress: one small record, changed only through UserDataController.

namespace org::vandrel::pellmoor::models {

class UserData {
 public:
  // A new player's record: 200 coins, level 1, stage 1, nothing destroyed.
  static UserData NewInstance() { return UserData(); }

  double Coins() const { return _coins; }
  int Level() const { return _level; }
  int Stage() const { return _stage; }
  float StageProgress() const { return _stageProgress; }

  // Field updates only: saving and events are the controller's.
  void ChangeCoins(double count) { _coins += count; }
  void SetStage(int value) { _stage = value; }
  void IncLevel() { _level += 1; }
  void SetStageProgress(float value) { _stageProgress = value; }

  // Rebuilds a record read from a save file.
  static UserData FromValues(double coins, int level, int stage, float stageProgress) {
    UserData data;
    data._coins = coins;
    data._level = level;
    data._stage = stage;
    data._stageProgress = stageProgress;
    return data;
  }

 private:
  UserData() = default;

  double _coins = 200;
  int _level = 1;
  int _stage = 1;
  float _stageProgress = 0;
};

}  // namespace org::vandrel::pellmoor::models
