#include "app/built_in_player.h"

#include <limits>

#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_raycast.h"
#include "framework/menus/menus_controller.h"
#include "framework/services/ads/service_ads.h"
#include "game/model/params_controller.h"
#include "game/model/user_data_controller.h"
#include "game/army/tap_shoot.h"
#include "game/screens/game_menus.h"
#include "game/screens/main_menu.h"
#include "game/screens/level_up_menu.h"
#include "game/screens/multiplier_bonus.h"
#include "game/screens/offline_menu.h"
#include "game/screens/offline_menu_template.h"
#include "game/screens/params_menu.h"
#include "game/screens/params_menu_template.h"
#include "game/screens/top_menu.h"
#include "game/screens/top_menu_template.h"
#include "game/screens/win_menu.h"
#include "game/stage/controller/stage.h"
#include "platform/ads/simulated_ad_network.h"

namespace corvath {

using namespace org::vandrel::corvath;
using org::vandrel::framework::template_::game::controllers::MenusController;
using org::vandrel::pellmoor::controllers::UserDataController;

namespace {

// The button at `path` below `menu`, when it is on screen and takes taps.
const engine::ui::RectTransform* Pressable(const engine::Component* menu, const char* path) {
  if (!menu) return nullptr;
  const engine::GameObject* object = menu->Owner().Find(path);
  if (!object || !object->ActiveInHierarchy()) return nullptr;
  const auto* selectable = object->GetComponent<engine::ui::Selectable>();
  if (selectable && !selectable->IsInteractable()) return nullptr;
  return object->GetComponent<engine::ui::RectTransform>();
}

// Whether a tap at the centre of `button` reaches it: for a moment after a scene load the loader's
// fade still covers the screen.
bool Reachable(const engine::Engine& engine, const engine::ui::RectTransform* button) {
  if (!button) return false;
  for (const engine::GameObject* hit = engine::ui::RaycastTopmost(engine, button->ScreenRect().Center()); hit;
       hit = hit->Parent())
    if (hit == &button->Owner()) return true;
  return false;
}

bool AtHighestLevel(const ParamData& param) {
  const auto* setting = param.Setting();
  return !setting || (setting->MaxLevel > 0 && param.Level() >= setting->MaxLevel);
}

// The cheapest parameter that can still go up a level, as a player reads it off the buttons.
ParamData* Cheapest() {
  ParamsController& params = ParamsController::Instance();
  ParamData* cheapest = nullptr;
  double cheapestPrice = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < params.Count(); ++i) {
    ParamData& param = params.At(i);
    if (AtHighestLevel(param) || !(param.Price() < cheapestPrice)) continue;
    cheapest = &param;
    cheapestPrice = param.Price();
  }
  return cheapest;
}

}  // namespace

void BuiltInPlayer::BeforeFrame(double now) {
  if (_tapper.Busy()) {
    _tapper.BeforeFrame();
    // The frame that comes next lifts the finger: the click lands in it.
    if (!_tapper.Busy() && _collectPending) {
      _collectPending = false;
      _collected = true;
    }
    return;
  }
  if (TakeOfflineEarnings(now) || TakeLevelUp() || CollectWin(now) || (_watchVideos && TakeBonus()) || Shop(now) ||
      TapArmy(now))
    _tapper.BeforeFrame();
}

bool BuiltInPlayer::TakeOfflineEarnings(double now) {
  MenusController* menus = MenusController::Instance();
  if (!menus || !menus->IsShow<OfflineMenu>()) {
    _offlineShownAt = -1;
    _offlineVideoTried = false;
    return false;
  }
  if (_offlineShownAt < 0) _offlineShownAt = now;
  // While the menu shows nothing else is pressed: it covers the screen, as a video over it does.
  if (const auto* network = dynamic_cast<const platform::ads::SimulatedAdNetwork*>(platform::ads::AdsSdk::Current());
      network && network->FullScreenShowing())
    return true;
  const auto* menu = _engine.FindObjectOfType<OfflineMenu>();
  // The video once per showing, when one is loaded; one that fails leaves the menu open for collect.
  if (_watchVideos && !_offlineVideoTried) {
    const bool loaded =
        org::vandrel::framework::services::ads::ServiceAds::Instance().IsRewardAvailable(OfflineMenu::REWARD_PLACEMENT);
    const auto* x3 = loaded ? Pressable(menu, OFFLINE_COLLECT_X3_BUTTON) : nullptr;
    if (Reachable(_engine, x3)) {
      _offlineVideoTried = true;
      return _tapper.Tap(*x3);
    }
    if (now - _offlineShownAt < OFFLINE_VIDEO_WAIT) return true;
  }
  const auto* collect = Pressable(menu, OFFLINE_COLLECT_BUTTON);
  if (Reachable(_engine, collect)) _tapper.Tap(*collect);
  return true;
}

bool BuiltInPlayer::TakeLevelUp() {
  MenusController* menus = MenusController::Instance();
  if (!menus) return false;
  // The menu is looked for only while one shows: a search walks every component.
  if (auto* levelUp = menus->IsShow<LevelUpMenu>() ? _engine.FindObjectOfType<LevelUpMenu>() : nullptr) {
    // The tripled payment once per showing; a video that fails leaves the menu open for collect.
    if (_watchVideos && _levelUpMenuShown.Get() != levelUp) {
      if (const auto* x3 = Pressable(levelUp, LEVEL_UP_COLLECT_X3_BUTTON)) {
        _levelUpMenuShown = levelUp;
        return _tapper.Tap(*x3);
      }
    }
    const auto* collect = Pressable(levelUp, LEVEL_UP_COLLECT_BUTTON);
    return collect && _tapper.Tap(*collect);
  }
  const auto* button = Pressable(menus->GetLinkMenu<TopMenu>(), TOP_LEVEL_UP_BUTTON);
  return button && _tapper.Tap(*button);
}

bool BuiltInPlayer::CollectWin(double now) {
  Stage* stage = Stage::Instance();
  if (!stage || !stage->IsWon()) {
    _wonAt = -1;
    return false;
  }
  if (_wonAt < 0) _wonAt = now;
  if (now - _wonAt < COLLECT_DELAY) return false;
  WinMenu* menu = _engine.FindObjectOfType<WinMenu>();
  if (!menu) return false;
  if (menu->Paid()) {
    // The multiplied reward is in: the stage is collected.
    _collected = true;
    _wonAt = 1e300;  // until the next stage's scene
    return false;
  }
  if (_watchVideos && _winMenuTried.Get() != menu) {
    if (const auto* x3 = Pressable(menu, WIN_COLLECT_X3_BUTTON)) {
      _winMenuTried = menu;
      _triedAt = now;
      return _tapper.Tap(*x3);
    }
    // Its video may still be loading after the ones watched during the stage.
    if (now - _wonAt < COLLECT_DELAY + VIDEO_WAIT) return false;
  }
  // Game time stands still while a video shows: a wait that passes means it ended unpaid.
  if (_winMenuTried.Get() == menu && (menu->Spinning() || now - _triedAt < COLLECT_DELAY)) return false;
  const auto* collect = Pressable(menu, WIN_COLLECT_BUTTON);
  if (!collect || !_tapper.Tap(*collect)) return false;
  _collectPending = true;
  _wonAt = 1e300;  // until the next stage's scene
  return true;
}

bool BuiltInPlayer::TakeBonus() {
  // The buttons are found once per stage's scene: a search walks every component.
  Stage* stage = Stage::Instance();
  if (stage != _bonusesOf.Get()) {
    _bonusesOf = stage;
    _bonuses.clear();
    for (MultiplierBonus* bonus : _engine.FindObjectsOfType<MultiplierBonus>(true)) _bonuses.emplace_back(bonus);
  }
  for (const engine::Handle<MultiplierBonus>& handle : _bonuses) {
    MultiplierBonus* bonus = handle.Get();
    if (!bonus || !bonus->IsShow() || bonus->IsActive()) continue;
    const auto* selectable = bonus->Owner().GetComponent<engine::ui::Selectable>();
    if (!selectable || !selectable->IsInteractable()) continue;
    if (const auto* rect = bonus->Owner().GetComponent<engine::ui::RectTransform>()) return _tapper.Tap(*rect);
  }
  return false;
}

bool BuiltInPlayer::Shop(double now) {
  if (!_shopping && now < _nextShopping) return false;
  _shopping = true;
  MenusController* menus = MenusController::Instance();
  ParamData* cheapest = Cheapest();
  if (menus && cheapest) {
    const bool affordable = cheapest->Price() <= UserDataController::Instance().Coins();
    const bool forVideo = !affordable && _watchVideos &&
                          org::vandrel::framework::services::ads::ServiceAds::Instance().IsAnyRewardAvailable();
    if (affordable || forVideo) {
      const std::string path = ParamButtonPath(cheapest->Name());
      const auto* button = Pressable(menus->GetLinkMenu<ParamsMenu>(), path.c_str());
      // One video per round; coins buy on until none is affordable.
      if (forVideo) _shopping = false;
      if (button && _tapper.Tap(*button)) {
        if (forVideo) _nextShopping = now + SHOPPING_INTERVAL;
        return true;
      }
    }
  }
  _shopping = false;
  _nextShopping = now + SHOPPING_INTERVAL;
  return false;
}

bool BuiltInPlayer::TapArmy(double now) {
  if (_tapsPerSecond <= 0 || now < _nextArmyTap) return false;
  Stage* stage = Stage::Instance();
  MenusController* menus = MenusController::Instance();
  if (!stage || stage->IsWon() || !menus || !menus->IsShow<MainMenu>()) return false;
  _nextArmyTap = now + 1 / _tapsPerSecond;
  // Found once per stage's scene: a search walks every component.
  if (!_tapArea.Get()) _tapArea = _engine.FindObjectOfType<TapShoot>();
  const TapShoot* area = _tapArea.Get();
  const auto* rect = area ? area->Owner().GetComponent<engine::ui::RectTransform>() : nullptr;
  return rect && _tapper.Tap(*rect);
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
