/*
 * Keeps a coin readout in step with the user record and flies a pooled label for a coin gain that
 * has a world point. A new balance becomes _targetCoins, and a tween walks _shownCoins towards it.
 * While the bar is inactive only the target moves, and OnEnable starts the overdue count. Start
 * subscribes to the user controller, and OnDestroy unsubscribes with equal bindings.
 */
#include "game/screens/top_menu.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/run_singleton.h"
#include "framework/core/tween_coroutine.h"
#include "game/model/text_with_format.h"
#include "game/screens/inc_coins_view.h"
#include "game/screens/screen_sounds.h"

namespace org::vandrel::corvath {

using pellmoor::controllers::UpdateUserType;
using pellmoor::controllers::UserDataController;
using pellmoor::models::UserData;

namespace {

using UserListener = engine::Callback<void(const UserData&, UpdateUserType)>;
using CoinsListener = engine::Callback<void(double, engine::Vector3)>;

}  // namespace

TopMenu::TopMenu() : TopMenu(Def{}) {}

TopMenu::TopMenu(Def def) : _coinsText(std::move(def.coinsText)), _incCoinsTemplate(std::move(def.incCoinsTemplate)) {}

void TopMenu::Start() {
  _labels = ObjectsPool<IncCoinsView>::NewInstance(0, _incCoinsTemplate, &Owner());
  _labels.Reserve(LABELS_ROOM);
  UserDataController& user = UserDataController::Instance();
  user.OnIncCoinsWorldPos().Subscribe(CoinsListener::Bind(this, &TopMenu::OnIncCoinsWorldPos));
  user.OnUpdateUser().Subscribe(UserListener::Bind(this, &TopMenu::OnUpdateUser));
  // Until this is set OnEnable does nothing, as no balance has been read. The first balance is
  // then shown at once, without a count.
  _started = true;
  _targetCoins = user.Coins();
  ShowCoins(_targetCoins);
}

void TopMenu::OnEnable() {
  if (_started && _shownCoins != _targetCoins) StartCount();
}

void TopMenu::OnDestroy() {
  BaseMenu::OnDestroy();
  // At shutdown the controller may be gone before the scenes.
  if (UserDataController* user = engine::RunSingleton<UserDataController>::Existing()) {
    user->OnIncCoinsWorldPos().Unsubscribe(CoinsListener::Bind(this, &TopMenu::OnIncCoinsWorldPos));
    user->OnUpdateUser().Unsubscribe(UserListener::Bind(this, &TopMenu::OnUpdateUser));
  }
}

void TopMenu::OnUpdateUser(const UserData& record, UpdateUserType type) {
  if (type != UpdateUserType::COIN) return;
  _targetCoins = record.Coins();
  // A hidden bar cannot run the count; OnEnable starts it.
  if (Owner().ActiveInHierarchy()) StartCount();
}

void TopMenu::OnIncCoinsWorldPos(double coins, engine::Vector3 pos) {
  IncCoinsView* label = _labels.Pop();
  if (!label) return;  // the engine has reported the unknown template
  // The labels come at most one per 0.1 s, so the tick needs no throttle of its own.
  screen_sounds::PlayCoin();
  // When done, the label comes back through TakeBackLabel, ready for the next gain.
  label->Init(coins, pos, IncCoinsView::Done::Bind(this, &TopMenu::TakeBackLabel));
}

void TopMenu::TakeBackLabel(IncCoinsView* label) { _labels.Push(label); }

void TopMenu::ShowCoins(double coins) {
  _shownCoins = coins;
  if (TextWithFormat* text = _coinsText.Get()) text->SetValue(coins);
}

// A change during a count goes on from the number on show: broken off at 800 by a balance of 1000,
// it runs from 800 to 1000.
void TopMenu::StartCount() {
  if (_count) StopRoutine(_count);
  _countFrom = _shownCoins;
  _countTween.Restart(engine::Callback<void(float)>::Bind(this, &TopMenu::CountStep), 0, 1, COUNT_SECONDS, 0,
                      engine::Action::Bind(this, &TopMenu::EndCount));
  _count = StartRoutine(_countTween);
}

// From 200 to 1500, a fraction of 0.5 shows 850.
void TopMenu::CountStep(float fraction) { ShowCoins(_countFrom + (_targetCoins - _countFrom) * fraction); }

// Sets the exact target, since the steps may round and OnEnable compares the two numbers for
// equality.
void TopMenu::EndCount() {
  _count = {};
  ShowCoins(_targetCoins);
}

}  // namespace org::vandrel::corvath
