#pragma once
// The top bar of the playing screen, a link menu of MainMenu: the coin count, which counts to each
// new balance, and the flying coin labels, one for each coin gain shown in the world (a WORLD
// change of UserDataController), made from an IncCoinsView template as children of this menu's
// full-screen object and taken back into a pool when they have flown. Its template also holds the level bar and the stage's progress.

#include <string>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "framework/core/objects_pool.h"
#include "framework/core/tween_coroutine.h"
#include "framework/menus/base_menu.h"
#include "game/model/user_data_controller.h"

class TextWithFormat;

namespace org::vandrel::corvath {

class IncCoinsView;

class TopMenu final : public framework::template_::game::menus::BaseMenu {
 public:
  // Seconds of game time the count takes from the shown balance to a new one.
  static constexpr float COUNT_SECONDS = 0.5f;
  // Labels in flight at once, at most one per 0.1 s: room kept in the pool for taking them back.
  static constexpr std::size_t LABELS_ROOM = 16;

  struct Def {
    engine::Handle<TextWithFormat> coinsText;
    std::string incCoinsTemplate;  // the flying label's template, with an IncCoinsView on its root
  };

  TopMenu();
  explicit TopMenu(Def def);

  // The balance on screen, and the one it counts to.
  double ShownCoins() const { return _shownCoins; }
  double TargetCoins() const { return _targetCoins; }

  void Start() override;
  // A count cut short while the bar was hidden goes on when it shows again.
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void OnUpdateUser(const pellmoor::models::UserData& record, pellmoor::controllers::UpdateUserType type);
  void OnIncCoinsWorldPos(double coins, engine::Vector3 pos);
  void TakeBackLabel(IncCoinsView* label);
  void ShowCoins(double coins);
  void StartCount();
  void CountStep(float fraction);
  void EndCount();

  engine::Handle<TextWithFormat> _coinsText;
  std::string _incCoinsTemplate;
  // Coins are earned many times a second: their labels are reused, not made anew.
  ObjectsPool<IncCoinsView> _labels;
  bool _started = false;
  double _shownCoins = 0;
  double _countFrom = 0;
  double _targetCoins = 0;
  engine::RoutineId _count{};
  // Counts restart with every coin gain: one tween, started again each time.
  ValueTween _countTween;
};

}  // namespace org::vandrel::corvath
