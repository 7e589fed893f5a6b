/*
 * Builds the bonus column as a tree of UI objects and offers it as a template. BuildPanel makes
 * one button per row of BONUSES and hands the resulting components to a BonusesPanel in the same
 * order. Each button carries an animator and two groups, the offer and the timer, and
 * BonusStateLook shows one or the other by the animator's state. BuildBonusesPanel instantiates
 * the template and connects the stage's end to the panel, so the template has to be registered
 * first.
 */
#include "game/screens/bonuses_template.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/screens/bonuses_panel.h"
#include "game/screens/multiplier_bonus.h"
#include "game/screens/text_keys.h"
#include "game/screens/ui_build.h"
#include "game/screens/screen_sounds.h"

namespace org::vandrel::corvath {

namespace {

namespace ui = engine::ui;
using namespace ui_build;

// The animator's states carry the triggers' names.
constexpr const char* ACTIVE_STATE = MultiplierBonus::ACTIVE_TRIGGER;
constexpr const char* PASSIVE_STATE = MultiplierBonus::PASSIVE_TRIGGER;

// The factor feeds both the "x" label and the MultiplierBonus definition, so the number on the
// button and the one given to the bonus cannot differ.
struct BonusLookDef {
  MultiplierBonusType type;
  const char* path;
  const char* caption;  // text key
  int factor;
  engine::Color color;
};

// Row order becomes the panel's resume order, so among the bonuses resumed at the start an earlier
// row sits higher. The panel's height also follows from the number of rows.
const std::vector<BonusLookDef> BONUSES{
    {MultiplierBonusType::Damage, BONUS_DAMAGE_BUTTON, text_keys::BONUS_DAMAGE, DAMAGE_BONUS_FACTOR, {0.82f, 0.3f, 0.3f, 1}},
    {MultiplierBonusType::Coins, BONUS_COINS_BUTTON, text_keys::BONUS_COINS, COINS_BONUS_FACTOR, {0.85f, 0.6f, 0.12f, 1}},
    {MultiplierBonusType::Speed, BONUS_SPEED_BUTTON, text_keys::BONUS_SPEED, SPEED_BONUS_FACTOR, {0.28f, 0.52f, 0.88f, 1}},
};

// Both states rest; entering one again is allowed so that every trigger is consumed at once and
// none is left over to fire later.
std::shared_ptr<const engine::anim::AnimatorController> MakeBonusAnimatorController() {
  using namespace engine::anim;
  auto controller = std::make_shared<AnimatorController>();
  controller->parameters = {
      {.name = ACTIVE_STATE, .type = ParameterType::TRIGGER},
      {.name = PASSIVE_STATE, .type = ParameterType::TRIGGER},
  };
  // Both states loop, so neither comes to an end by itself; only a trigger moves the animator to
  // the other one.
  controller->states = {
      {.name = PASSIVE_STATE, .length = 1, .loop = true},
      {.name = ACTIVE_STATE, .length = 1, .loop = true},
  };
  controller->defaultState = PASSIVE_STATE;
  // Neither transition names a state to start from, so a trigger is answered whichever state is
  // current.
  controller->transitions = {
      {.to = ACTIVE_STATE, .conditions = {{.parameter = ACTIVE_STATE}}},
      {.to = PASSIVE_STATE, .conditions = {{.parameter = PASSIVE_STATE}}},
  };
  return controller;
}

// What the animator's state shows: the offer's call to watch in "passive", the countdown in
// "active". Switches only when the state changes.
class BonusStateLook final : public engine::Component {
 public:
  struct Def {
    engine::Handle<engine::anim::Animator> animator;
    engine::Handle<engine::GameObject> offer;
    engine::Handle<engine::GameObject> timer;
  };

  explicit BonusStateLook(Def def) : _def(std::move(def)) {}

  // Applied outright, because _active already starts as false: LateUpdate would see no change for
  // a passive bonus and would leave the timer group showing together with the offer.
  void Awake() override { Apply(false); }
  void LateUpdate() override {
    const engine::anim::Animator* animator = _def.animator.Get();
    // A missing animator counts as passive, so the button falls back to the offer.
    const bool active = animator && animator->GetCurrentStateInfo().IsName(ACTIVE_STATE);
    if (active != _active) Apply(active);
  }

 private:
  void Apply(bool active) {
    _active = active;
    if (engine::GameObject* offer = _def.offer.Get()) offer->SetActive(!active);
    if (engine::GameObject* timer = _def.timer.Get()) timer->SetActive(active);
  }

  Def _def;
  bool _active = false;
};

// Hangs from the top-left corner of its parent, at `position` from it.
ui::RectTransform& PlaceTopLeft(engine::GameObject& object, engine::Vector2 position, engine::Vector2 size) {
  auto& rect = object.AddComponent<ui::RectTransform>();
  // Both anchors are the same point, so the size delta is the object's full size and does not
  // change with the parent's. With y pointing up, a negative y hangs lower: slot 1 is at -144.
  rect.SetAnchors({0, 1}, {0, 1});
  rect.SetPivot({0, 1});
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return rect;
}

MultiplierBonus& BuildBonus(engine::GameObject& panel, const BonusLookDef& look) {
  engine::GameObject& object = panel.CreateChild(look.path);
  // Each button starts at the hidden x and the top slot's y; its real slot arrives when the panel
  // calls Show with a free position.
  PlaceTopLeft(object, {MultiplierBonus::HIDE_X, 0}, BONUS_BUTTON_SIZE);
  auto& background = object.AddComponent<ui::Image>();
  background.SetColor(look.color);
  background.SetCornerRadius(26);
  auto& button = object.AddComponent<ui::Button>();
  button.SetTargetGraphic(&background);
  // A running bonus takes no taps but must not look switched off.
  button.SetColors({.disabled = engine::Color::White()});
  screen_sounds::AddClickSound(object);
  auto& animator = object.AddComponent<engine::anim::Animator>(MakeBonusAnimatorController());

  Label(object, "Factor", "x" + std::to_string(look.factor), {-72, 0}, {100, 110}, 64);
  Localize(Label(object, "Caption", "", {50, 30}, {150, 50}, 34), look.caption);

  // Offer and Timer are separate children so that each can be switched as a whole, while the
  // factor and the caption, placed directly on the button, stay visible in both states.
  engine::GameObject& offer = object.CreateChild("Offer");
  Stretch(offer);
  Localize(Label(offer, "Watch", "", {50, -26}, {150, 44}, 28, GOLD), text_keys::WATCH_AD);

  engine::GameObject& timer = object.CreateChild("Timer");
  Stretch(timer);
  // Left empty here; the text and the bar image below are handed to MultiplierBonus at the end of
  // this function.
  ui::Text& timerText = Label(timer, "TimerText", "", {50, -18}, {150, 44}, 34);
  engine::GameObject& back = timer.CreateChild("TimerBack");
  Place(back, {0, -50}, {236, 14});
  auto& backImage = back.AddComponent<ui::Image>();
  backImage.SetColor(STRIP);
  // The strip and the bar are decoration lying over the button, so both are left out of hit
  // testing.
  backImage.SetRaycastTarget(false);
  engine::GameObject& bar = timer.CreateChild("TimerBar");
  // Same place and size as TimerBack, so the strip shows wherever the bar is not filled: a fill of
  // 0.5 covers the left 118 of the 236 units.
  Place(bar, {0, -50}, {236, 14});
  auto& barImage = bar.AddComponent<ui::Image>();
  barImage.SetColor(GREEN);
  barImage.SetFillMethod(ui::FillMethod::HORIZONTAL);
  barImage.SetFillOrigin(ui::FillOrigin::LEFT);
  barImage.SetFillAmount(0);
  barImage.SetRaycastTarget(false);

  // Sits on the button itself, outside the two groups it switches on and off.
  object.AddComponent<BonusStateLook>(BonusStateLook::Def{.animator = &animator, .offer = &offer, .timer = &timer});
  return object.AddComponent<MultiplierBonus>(MultiplierBonus::Def{
      .type = look.type, .multiplier = look.factor, .timerText = &timerText, .timerImage = &barImage});
}

void BuildPanel(engine::GameObject& root) {
  // The last slot needs a button's height rather than a full step: three rows give 144 × 2 = 288
  // plus one button. BONUSES must not be empty, since size() - 1 is unsigned and would wrap
  // around.
  const float height = BonusesPanel::HEIGHT * static_cast<float>(BONUSES.size() - 1) + BONUS_BUTTON_SIZE.y;
  PlaceTopLeft(root, BONUSES_PANEL_OFFSET, {BONUS_BUTTON_SIZE.x, height});
  BonusesPanel::Def def;
  // Each button is complete before the panel component is added below, so the panel receives its
  // full list at construction.
  for (const BonusLookDef& look : BONUSES) def.multiplierBonuses.emplace_back(&BuildBonus(root, look));
  root.AddComponent<BonusesPanel>(std::move(def));
}

}  // namespace

// Only stores the builder under its name; the objects are made at each instantiation.
void RegisterBonusesTemplates(engine::Templates& templates) { templates.Register(BONUSES_PANEL_TEMPLATE, BuildPanel); }

// Returns null, with nothing subscribed to `onEnd`, when the template gives no object. The
// subscription is made here because the template's builder receives only the root object and has
// no access to the stage's event.
engine::GameObject* BuildBonusesPanel(engine::GameObject& parent, engine::Sink<> onEnd) {
  engine::GameObject* root = parent.GetEngine().GetTemplates().Instantiate(BONUSES_PANEL_TEMPLATE, &parent);
  if (!root) return nullptr;
  if (BonusesPanel* panel = root->GetComponent<BonusesPanel>())
    onEnd.Subscribe(engine::Action::Bind(panel, &BonusesPanel::OnStageEnd));
  return root;
}

}  // namespace org::vandrel::corvath
