#include "game/model/offline_earnings.h"

#include <algorithm>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/model/game_config.h"
#include "game/model/offline_rules.h"
#include "game/model/params_controller.h"
#include "game/model/user_data_controller.h"

namespace org::vandrel::corvath {

using pellmoor::controllers::IncCoinsType;
using pellmoor::controllers::UserDataController;

engine::Handle<OfflineEarnings> OfflineEarnings::_instance;

namespace {

constexpr double MAX_COINS = std::numeric_limits<double>::max();

// A credit that would show as "+0" is not worth a menu.
constexpr double MIN_CREDIT_COINS = 1;

}  // namespace

double OfflineEarnings::CapMinutes() {
  // Looked up without GetParam, which reports a missing parameter: a run without the upgrade
  // pays at level 1.
  ParamsController& params = ParamsController::Instance();
  int level = 1;
  for (std::size_t i = 0; i < params.Count(); ++i) {
    if (params.At(i).Name() != ParamsController::PARAM_FARM_OFFLINE) continue;
    level = params.At(i).Level();
    break;
  }
  return GameConfig::Offline().GetValue(level);
}

void OfflineEarnings::SimulateAbsence(double seconds) {
  if (!engine::Engine::HasCurrent() || !(seconds >= 0)) return;
  const engine::Time& time = engine::Engine::Current().GetTime();
  OfflineRecord::SetLastSeen(time.UnixTime() - time.RealtimeSinceStartup() - seconds);
}

bool OfflineEarnings::Collect(double multiple) {
  UserDataController& user = UserDataController::Instance();
  // Without a player record the coins would go nowhere: the credit waits.
  if (!_pending || !user.HasRecord()) return false;
  const OfflineRecord::Credit credit = *_pending;
  _pending.reset();
  const double coins = std::min(credit.coins * (multiple > 0 ? multiple : 1), MAX_COINS);
  user.ChangeCoins(coins, IncCoinsType::NONE, {0, 0, 0});
  OfflineRecord::ClearPending();
  _onCollected.Raise(coins, credit.awaySeconds);
  _onPendingChanged.Raise();
  return true;
}

void OfflineEarnings::Forget() {
  _pending.reset();
  OfflineRecord::ClearPending();
  _onPendingChanged.Raise();
}

void OfflineEarnings::Awake() {
  if (OfflineEarnings* live = _instance.Get(); live && live != this) {
    _isCopy = true;
    Owner().Destroy();
    return;
  }
  _instance = this;
  GetEngine().Scenes().DontDestroyOnLoad(Owner());
}

void OfflineEarnings::Start() {
  if (_isCopy) return;
  _pending = OfflineRecord::Pending();
  // The run so far is not time away: the absence ends when this run began.
  CreditAbsence(GetTime().RealtimeSinceStartup());
}

void OfflineEarnings::Update() { _ran += std::min(GetTime().UnscaledDeltaTime(), MAX_FRAME_SECONDS); }

void OfflineEarnings::OnApplicationPause(bool paused) {
  if (_isCopy) return;
  if (paused) MarkLeft();
  else CreditAbsence(_ran - _ranAtLeft);
}

void OfflineEarnings::OnApplicationFocus(bool focused) {
  if (_isCopy) return;
  if (focused) CreditAbsence(_ran - _ranAtLeft);
  else MarkLeft();
}

void OfflineEarnings::OnDestroy() {
  if (_isCopy) return;
  // Quitting is leaving too; the store is written at shutdown.
  MarkLeft();
  if (_instance.Get() == this) _instance = nullptr;
}

void OfflineEarnings::MarkLeft() {
  OfflineRecord::SetLastSeen(GetTime().UnixTime());
  _ranAtLeft = _ran;
}

void OfflineEarnings::CreditAbsence(double ranSince) {
  const std::optional<double> seen = OfflineRecord::LastSeen();
  if (!seen) return;
  // Each date is credited once; one from the future is dropped with it, so it cannot pay later.
  OfflineRecord::ClearLastSeen();
  const double away = OfflineRules::AbsenceSeconds(*seen, GetTime().UnixTime(), ranSince);
  const double credited = OfflineRules::CreditedSeconds(away, CapMinutes());
  const double coins = OfflineRules::Coins(OfflineRecord::CoinsPerSecond(), credited);
  if (coins < MIN_CREDIT_COINS) return;
  // A credit still waiting (the menu was left open) is added to, each absence cut on its own.
  OfflineRecord::Credit credit = _pending.value_or(OfflineRecord::Credit{});
  credit.coins = std::min(credit.coins + coins, MAX_COINS);
  credit.awaySeconds += away;
  credit.creditedSeconds += credited;
  _pending = credit;
  OfflineRecord::SetPending(credit);
  _onPendingChanged.Raise();
}

}  // namespace org::vandrel::corvath
