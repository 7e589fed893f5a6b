/*
 * Builds the upgrade panel's object tree and registers its builder under the id that the menu
 * list's entry names. The builder stretches the menu's root, anchors a strip to its bottom, puts
 * one button on it per table entry and adds the menu component. For each button the visible parts
 * are made first and their handles gathered in a ParamButton::Def, which the ParamButton takes
 * over at the end. From then on that component fills the texts and picks the tint and the
 * indicator, so the labels that depend on the parameter start empty.
 */
#include "game/screens/params_menu_template.h"

#include <array>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/model/params_controller.h"
#include "game/model/text_with_format.h"
#include "game/screens/param_button.h"
#include "game/screens/params_menu.h"
#include "game/screens/text_keys.h"
#include "game/screens/ui_build.h"
#include "game/screens/screen_sounds.h"

namespace org::vandrel::corvath {

namespace {

namespace ui = engine::ui;
using namespace ui_build;

// Laid out for the 1080-unit-wide reference: five buttons of 204 with gaps of 8 leave 14 at
// either side, and each is wide enough for a thumb.
constexpr float PANEL_HEIGHT = 280;
constexpr engine::Vector2 BUTTON_SIZE{204, 256};
// Button width plus the gap, 204 + 8; it has to follow BUTTON_SIZE.x, or neighbours overlap or
// drift apart.
constexpr float BUTTON_STEP = 212;
// Text widths fit the widest texts at their font sizes: a title of eight letters, "lvl.100", a
// price such as "1.00 млрд" or even "1.00e171" between the coin and the button's edge.
constexpr float TEXT_WIDTH = 192;
// Measured from the indicator's centre: the coin covers -98 to -70 and the price label -68 to 100,
// so the two never touch and both stay inside the button's half width of 102.
constexpr float COIN_X = -84;
constexpr float COIN_SIZE = 28;
constexpr float PRICE_X = 16;
constexpr float PRICE_WIDTH = 168;
constexpr float PRICE_FONT = 34;
// The indicators cover -104 to -20, clear of the value label, whose lower edge is at -1, and of
// the button's lower edge at -128.
constexpr float INDICATOR_Y = -62;
constexpr engine::Vector2 INDICATOR_SIZE{TEXT_WIDTH, 84};

constexpr engine::Color STRIP_BACK{0.08f, 0.1f, 0.18f, 0.85f};
constexpr engine::Color LEVEL_TEXT{0.85f, 0.88f, 0.95f, 1};
// A button that cannot be clicked keeps its state's colour solid, so the tint stays readable.
constexpr ui::TintColors BUTTON_TINTS{.disabled = {0.85f, 0.85f, 0.85f, 1}};

struct ParamButtonLayout {
  const char* paramName;
  bool hasValue;  // shows the offline farming time of its level
};
// The order here is the order on screen, left to right. The builder's centring counts on five
// entries.
const std::array<ParamButtonLayout, 5> BUTTONS{{
    {ParamsController::PARAM_ARMY, false},
    {ParamsController::PARAM_DAMAGE, false},
    {ParamsController::PARAM_SHOOT_DELAY, false},
    {ParamsController::PARAM_FARM_OFFLINE, true},
    {ParamsController::EARNING, false},
}};

engine::GameObject& MakeIndicator(engine::GameObject& button, const char* name) {
  engine::GameObject& indicator = button.CreateChild(name);
  Place(indicator, {0, INDICATOR_Y}, INDICATOR_SIZE);
  return indicator;
}

// The formatter sits on the label's own object, inside the coins indicator, so coin and price
// appear and vanish together when that indicator is switched.
TextWithFormat& MakePrice(engine::GameObject& priceCoins) {
  engine::GameObject& coin = priceCoins.CreateChild("Coin");
  Place(coin, {COIN_X, 0}, {COIN_SIZE, COIN_SIZE});
  auto& coinImage = coin.AddComponent<ui::Image>();
  coinImage.SetColor(GOLD);
  coinImage.SetCornerRadius(COIN_SIZE / 2);
  coinImage.SetRaycastTarget(false);
  ui::Text& price = Label(priceCoins, "Price", "", {PRICE_X, 0}, {PRICE_WIDTH, INDICATOR_SIZE.y}, PRICE_FONT);
  return price.Owner().AddComponent<TextWithFormat>();
}

engine::GameObject& MakeVideoIndicator(engine::GameObject& button) {
  engine::GameObject& video = MakeIndicator(button, PARAM_PRICE_VIDEO);
  auto& badge = video.AddComponent<ui::Image>();
  badge.SetColor({0, 0, 0, 0.25f});
  badge.SetCornerRadius(20);
  badge.SetRaycastTarget(false);
  Localize(Label(video, "Label", "", {0, 0}, INDICATOR_SIZE, 30), text_keys::WATCH_AD);
  return video;
}

void BuildParamButton(engine::GameObject& panel, const ParamButtonLayout& layout, float x) {
  engine::GameObject& object = panel.CreateChild(std::string("ParamButton_") + layout.paramName);
  Place(object, {x, 0}, BUTTON_SIZE);
  auto& background = object.AddComponent<ui::Image>();
  background.SetColor(PARAM_PASSIVE_COLOR);
  background.SetCornerRadius(28);
  auto& button = object.AddComponent<ui::Button>();
  button.SetTargetGraphic(&background);
  button.SetColors(BUTTON_TINTS);
  screen_sounds::AddClickSound(object);

  ParamButton::Def def{
      .paramName = layout.paramName,
      .nameText = &LocalizeLater(Label(object, PARAM_TITLE, "", {0, 96}, {TEXT_WIDTH, 48}, 36), false),
      .levelText = &LocalizeLater(Label(object, PARAM_LEVEL, "", {0, 54}, {TEXT_WIDTH, 36}, 30, LEVEL_TEXT), false),
      .activeColor = PARAM_ACTIVE_COLOR,
      .rewardColor = PARAM_REWARD_COLOR,
      .passiveColor = PARAM_PASSIVE_COLOR,
      .isEnabledAd = true,
  };
  if (layout.hasValue) def.valueText = &Label(object, PARAM_VALUE, "", {0, 16}, {TEXT_WIDTH, 34}, 28, GOLD);
  engine::GameObject& priceCoins = MakeIndicator(object, PARAM_PRICE_COINS);
  def.priceText = &MakePrice(priceCoins);
  def.priceCoins = &priceCoins;
  def.priceVideo = &MakeVideoIndicator(object);
  // The Def wants the object to switch on and off, not its text, hence Owner().
  def.priceMax =
      &Localize(Label(object, PARAM_PRICE_MAX, "", {0, INDICATOR_Y}, INDICATOR_SIZE, 44, GOLD), text_keys::MAX_LEVEL).Owner();
  def.bgImage = &background;
  // Added last, because it needs the Button on the same object and a Def whose handles are already
  // filled.
  object.AddComponent<ParamButton>(std::move(def));
}

void BuildParamsMenu(engine::GameObject& root) {
  // See-through but for the strip: the rest of the screen belongs to the game and the other menus.
  Stretch(root);
  engine::GameObject& panel = root.CreateChild("Panel");
  auto& rect = panel.AddComponent<ui::RectTransform>();
  // Both anchors share one height, so the strip spans the parent's full width while its height
  // comes from the size delta alone: with a share of 0 it covers 0 to 280 above the bottom edge.
  rect.SetAnchors({0, PARAMS_BANNER_SHARE}, {1, PARAMS_BANNER_SHARE});
  rect.SetPivot({0.5f, 0});
  rect.SetAnchoredPosition({0, 0});
  rect.SetSizeDelta({0, PANEL_HEIGHT});
  panel.AddComponent<ui::Image>().SetColor(STRIP_BACK);
  // Index 2 is the middle one, so the centres run -424, -212, 0, 212, 424.
  for (std::size_t i = 0; i < BUTTONS.size(); ++i)
    BuildParamButton(panel, BUTTONS[i], (static_cast<float>(i) - 2) * BUTTON_STEP);
  root.AddComponent<ParamsMenu>();
}

}  // namespace

// Has to spell the object names exactly as BuildParamButton and the panel's "Panel" child do.
std::string ParamButtonPath(const std::string& paramName) { return "Panel/ParamButton_" + paramName; }

framework::template_::game::menus::MenuTemplate ParamsMenuTemplate() {
  return framework::template_::game::menus::MenuTemplate::Of<ParamsMenu>(PARAMS_MENU_TEMPLATE);
}

void RegisterParamsMenuTemplates(engine::Templates& templates) {
  templates.Register(PARAMS_MENU_TEMPLATE, BuildParamsMenu);
}

}  // namespace org::vandrel::corvath
