#include "app/auto_player.h"

#include <limits>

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
  return !setting || (setting->MaxLevel > 0 && param.Level() >= setting->MaxLevel);
}
}  // namespace

int BuyCheapestAffordableUpgrades() {
  ParamsController& params = ParamsController::Instance();
  UserDataController& user = UserDataController::Instance();
  int bought = 0;
  for (;;) {
    ParamData* cheapest = nullptr;
    double cheapestPrice = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < params.Count(); ++i) {
      ParamData& param = params.At(i);
      if (AtHighestLevel(param)) continue;
      const double price = param.Price();
      if (price < cheapestPrice) {
        cheapest = &param;
        cheapestPrice = price;
      }
    }
    if (!cheapest || cheapestPrice > user.Coins()) return bought;
    user.ChangeCoins(-cheapestPrice, IncCoinsType::NONE, {});
    cheapest->IncLevel();
    ++bought;
  }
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
