/*
 * Spends coins on parameter levels and, when coins fall short, trades a rewarded video for one
 * level. Both paths pick their target with the same search over the parameter registry, and their
 * price tests are opposites, so a video starts only when the coin path would buy nothing. Coins
 * and levels live in shared singletons; the taker itself keeps just a waiting flag.
 */
#include "app/auto_player.h"

#include <limits>

#include "framework/services/ads/service_ads.h"
#include "game/model/params_controller.h"
#include "game/model/user_data_controller.h"

namespace corvath {

using org::vandrel::corvath::ParamData;
using org::vandrel::corvath::ParamsController;
using org::vandrel::pellmoor::controllers::IncCoinsType;
using org::vandrel::pellmoor::controllers::UserDataController;

namespace {
bool AtHighestLevel(const ParamData& param) {
  const auto* setting = param.Setting();
  // A MaxLevel of 0 or less means no cap; with a MaxLevel of 5, level 5 is already out. A
  // parameter without a setting is never offered.
  return !setting || (setting->MaxLevel > 0 && param.Level() >= setting->MaxLevel);
}

// The cheapest parameter that can still go up a level; null when all are at their highest.
ParamData* Cheapest() {
  ParamsController& params = ParamsController::Instance();
  ParamData* cheapest = nullptr;
  double cheapestPrice = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < params.Count(); ++i) {
    ParamData& param = params.At(i);
    if (AtHighestLevel(param)) continue;
    const double price = param.Price();
    // Strictly less, so on equal prices the earlier one in the registry wins.
    if (price < cheapestPrice) {
      cheapest = &param;
      cheapestPrice = price;
    }
  }
  return cheapest;
}
}  // namespace

int BuyCheapestAffordableUpgrades() {
  UserDataController& user = UserDataController::Instance();
  int bought = 0;
  for (;;) {
    ParamData* cheapest = Cheapest();
    // Searched afresh each round, since a purchase can change which one is cheapest. A price equal
    // to the coins still buys.
    if (!cheapest || cheapest->Price() > user.Coins()) return bought;
    // Charged before the level rises, so the price paid is the one just compared.
    user.ChangeCoins(-cheapest->Price(), IncCoinsType::NONE, {});
    cheapest->IncLevel();
    ++bought;
  }
}

bool VideoUpgradeTaker::TakeCheapestForVideo() {
  using org::vandrel::framework::services::ads::ServiceAds;
  ParamData* cheapest = Cheapest();
  if (*_waiting || !cheapest || cheapest->Price() <= UserDataController::Instance().Coins()) return false;
  if (!ServiceAds::Instance().IsAnyRewardAvailable()) return false;
  // The parameter is found again by name when the video ends: the registry lives for the run.
  const std::string name = cheapest->Name();
  std::shared_ptr<bool> waiting = _waiting;
  *waiting = true;
  // The flag is set before this call, so a callback run inside it still leaves the flag false.
  ServiceAds::Instance().ShowAnyVideoRewarded(
      "ParamButton_" + name,
      [waiting, name] {
        *waiting = false;
        // No coins are taken here: the video is the payment.
        if (ParamData* param = ParamsController::Instance().GetParam(name)) param->IncLevel();
      },
      [waiting] { *waiting = false; });
  return true;
}

std::string DescribeUpgradeLevels() {
  ParamsController& params = ParamsController::Instance();
  std::string text;
  for (std::size_t i = 0; i < params.Count(); ++i) {
    if (!text.empty()) text += ' ';
    text += params.At(i).Name() + " " + std::to_string(params.At(i).Level());
  }
  return text;
}

}  // namespace corvath
