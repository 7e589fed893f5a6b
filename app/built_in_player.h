#pragma once
// The headless run's player: it plays through the screens the way a person's taps would, pressing
// the real buttons through the engine's pointer input. Its rule is simple: every two seconds of
// play it buys the cheapest upgrade it can afford (one tap per upgrade), it takes every level-up
// at once, and it collects each win after watching the fireworks for a moment. When it watches
// videos it also takes the next upgrade for a video when short of coins, every bonus offered, the
// tripled level-up payment and the win's multiplied reward. A tapping player also taps the army's
// ground at a steady rate while a stage plays. Offline earnings it collects first thing: for a
// video when it watches them (waiting a moment for one to load), else plainly.

#include <string>
#include <vector>

#include "app/ui_tapper.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "game/army/tap_shoot.h"
#include "game/screens/level_up_menu.h"
#include "game/screens/multiplier_bonus.h"
#include "game/screens/win_menu.h"
#include "game/stage/controller/stage.h"

namespace corvath {

// Seconds of play between two shopping rounds, and the pause between a win and its collection.
inline constexpr double SHOPPING_INTERVAL = 2.0;
inline constexpr double COLLECT_DELAY = 1.5;
// How long a player who watches videos waits for the offline menu's video button to take taps.
inline constexpr double OFFLINE_VIDEO_WAIT = 3.0;
// How long a player who watches videos waits on the win menu for its video to load.
inline constexpr double VIDEO_WAIT = 5.0;

class BuiltInPlayer {
 public:
  BuiltInPlayer(engine::Engine& engine, bool watchVideos, double tapsPerSecond = 0)
      : _engine(engine), _tapper(engine), _watchVideos(watchVideos), _tapsPerSecond(tapsPerSecond) {}

  // Call before each frame with the game time played so far: presses at most one button.
  void BeforeFrame(double now);
  // True once after the frame in which the win menu's collect button was clicked.
  bool TakeCollected() {
    const bool collected = _collected;
    _collected = false;
    return collected;
  }

 private:
  bool TakeOfflineEarnings(double now);
  bool TakeLevelUp();
  bool CollectWin(double now);
  bool TakeBonus();
  bool TapArmy(double now);
  bool Shop(double now);

  engine::Engine& _engine;
  UiTapper _tapper;
  bool _watchVideos;
  double _tapsPerSecond;
  double _nextArmyTap = 0;
  engine::Handle<TapShoot> _tapArea;
  double _nextShopping = 0;
  bool _shopping = false;   // a shopping round is under way: one tap per affordable upgrade
  double _wonAt = -1;       // game time the current stage was won; negative while it plays
  bool _collectPending = false;  // the collect tap is under way
  // The win menu whose multiplied reward was tried: a handle, since the next stage's menu may take
  // the same address.
  engine::Handle<org::vandrel::corvath::WinMenu> _winMenuTried;
  double _triedAt = 0;                  // when, in game time
  bool _collected = false;
  double _offlineShownAt = -1;  // game time the offline menu showed; negative while it is hidden
  bool _offlineVideoTried = false;  // its video was tried in this showing
  // The level-up menu whose tripled payment was tried; a handle for the same reason.
  engine::Handle<org::vandrel::corvath::LevelUpMenu> _levelUpMenuShown;
  engine::Handle<Stage> _bonusesOf;  // the stage whose bonus buttons these are
  std::vector<engine::Handle<org::vandrel::corvath::MultiplierBonus>> _bonuses;
};

// "army 3 damage 5 …": every parameter's level, in registry order.
std::string DescribeUpgradeLevels();

}  // namespace corvath
