/*
 * Runs the column with two lists: _multiplierBonuses holds the bonuses it was given,
 * _visibleBonuses those placed in the column, in order of appearance. Start shows the bonuses with
 * time left and schedules Check, which schedules itself again after each run until OnStageEnd
 * cancels it. ShowInColumn adds to the second list; a bonus's hide-complete event removes it and
 * closes the gap.
 */
#include "game/screens/bonuses_panel.h"

#include <algorithm>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "framework/core/list_extensions.h"
#include "framework/services/ads/service_ads.h"

namespace org::vandrel::corvath {

using framework::extensions::ListExtensions;
using framework::services::ads::ServiceAds;

BonusesPanel::BonusesPanel() : BonusesPanel(Def{}) {}

BonusesPanel::BonusesPanel(Def def) : _multiplierBonuses(std::move(def.multiplierBonuses)) {}

void BonusesPanel::Start() {
  for (const engine::Handle<MultiplierBonus>& handle : _multiplierBonuses) {
    MultiplierBonus* bonus = handle.Get();
    if (!bonus) continue;
    // Subscribed before the time check, since a bonus with no time left can still be offered by
    // Check later.
    bonus->OnHideComplete().Subscribe(engine::Callback<void(MultiplierBonus&)>::Bind(this, &BonusesPanel::OnHideComplete));
    // Time spent outside the game does not count: the countdown goes on where it stopped.
    const int leftTime = bonus->LoadLeftTime();
    if (leftTime <= 0) continue;
    ShowInColumn(*bonus);
    bonus->Activate(leftTime);
  }
  ScheduleCheck();
}

void BonusesPanel::ScheduleCheck() {
  // Range leaves out its upper end, hence the + 1: 5 and 10 give 5 to 9.
  const int seconds = GetEngine().GetRandom().Range(MIN_CHECK_SECONDS, MAX_CHECK_SECONDS + 1);
  Invoke(&BonusesPanel::Check, static_cast<float>(seconds));
}

void BonusesPanel::Check() {
  std::vector<MultiplierBonus*> hidden;
  for (const engine::Handle<MultiplierBonus>& handle : _multiplierBonuses) {
    if (MultiplierBonus* bonus = handle.Get(); bonus && !bonus->IsShow()) hidden.push_back(bonus);
  }
  if (!hidden.empty() && ServiceAds::Instance().IsAnyRewardAvailable()) ShowInColumn(*ListExtensions::GetRandom(hidden));
  // Scheduled whether or not something was offered, so a check without a hidden bonus or an
  // available video just waits for the next one.
  ScheduleCheck();
}

void BonusesPanel::ShowInColumn(MultiplierBonus& bonus) {
  // The slot is worked out before Show, while this bonus is not yet counted: with two others on
  // screen it gets slot 2, at (0, -288).
  bonus.Show(FreePosition());
  _visibleBonuses.emplace_back(&bonus);
}

engine::Vector2 BonusesPanel::FreePosition() const {
  // Counts by IsShow, not by the size of _visibleBonuses, where a button stays until its
  // hide-complete event.
  const auto shown = std::count_if(_multiplierBonuses.begin(), _multiplierBonuses.end(),
                                   [](const engine::Handle<MultiplierBonus>& bonus) { return bonus && bonus->IsShow(); });
  return SlotPosition(static_cast<int>(shown));
}

void BonusesPanel::OnHideComplete(MultiplierBonus& bonus) {
  const engine::Handle<MultiplierBonus> gone(&bonus);
  std::erase_if(_visibleBonuses, [&gone](const engine::Handle<MultiplierBonus>& visible) { return visible == gone || !visible; });
  int slot = 0;
  for (const engine::Handle<MultiplierBonus>& handle : _visibleBonuses) {
    // The slot advances only for buttons on screen. If the middle one of three leaves, the third
    // moves from slot 2 to slot 1, from y -288 to -144.
    if (MultiplierBonus* visible = handle.Get(); visible && visible->IsShow()) visible->SetPosition(SlotPosition(slot++));
  }
}

void BonusesPanel::OnStageEnd() {
  for (const engine::Handle<MultiplierBonus>& handle : _multiplierBonuses) {
    if (MultiplierBonus* bonus = handle.Get()) bonus->Reset();
  }
  // Check is what schedules the next Check, so cancelling the pending call ends the chain.
  CancelInvoke(&BonusesPanel::Check);
}

std::vector<MultiplierBonus*> BonusesPanel::VisibleBonuses() const {
  std::vector<MultiplierBonus*> visible;
  for (const engine::Handle<MultiplierBonus>& handle : _visibleBonuses) {
    if (MultiplierBonus* bonus = handle.Get()) visible.push_back(bonus);
  }
  return visible;
}

}  // namespace org::vandrel::corvath
