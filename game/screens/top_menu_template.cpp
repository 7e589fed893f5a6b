/*
 * Builds the object trees of the top bar, its flying coin label and the level-up menu, and
 * registers each builder under its template name. A builder lays out rectangles, pictures and
 * labels first, then adds the component that drives them, handing it pointers to the parts it
 * needs. Child names are part of the contract, since the header's path constants spell them out.
 * Numbers and localized texts are filled in later by those components, so the strings here are
 * placeholders.
 */
#include "game/screens/top_menu_template.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/services/ads/reward_button_view.h"
#include "game/model/text_with_format.h"
#include "game/screens/inc_coins_view.h"
#include "game/screens/level_up_menu.h"
#include "game/screens/level_view.h"
#include "game/screens/stage_progress.h"
#include "game/screens/text_keys.h"
#include "game/screens/top_menu.h"
#include "game/screens/ui_build.h"
#include "game/screens/screen_sounds.h"

namespace org::vandrel::corvath {

namespace {

using framework::services::ads::RewardButtonView;
using framework::template_::game::menus::MenuTemplate;
using engine::Vector2;
namespace ui = engine::ui;
using namespace ui_build;

constexpr engine::Color BAR_SHADE{0, 0, 0, 0.25f};
constexpr engine::Color COIN_MARK{0.55f, 0.35f, 0, 1};
// Fractions of a rectangle, x from the left and y up from the bottom, used both as anchors and as
// pivots: {0.5, 1} is the middle of the top edge.
constexpr Vector2 TOP_LEFT{0, 1};
constexpr Vector2 TOP_RIGHT{1, 1};
constexpr Vector2 TOP_CENTRE{0.5f, 1};
constexpr Vector2 LEFT_MIDDLE{0, 0.5f};

// Anchored at one point of the parent, `pivot` of its own rectangle at `position` from there.
ui::RectTransform& Anchor(engine::GameObject& object, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
  // Both anchors are the same point, so the size delta is the whole size and does not follow the
  // parent's. Offsets from a top anchor are negative to go down.
  auto& rect = object.AddComponent<ui::RectTransform>();
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot(pivot);
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return rect;
}

// The parent's rectangle less `margin` on every side.
ui::RectTransform& Inset(engine::GameObject& object, float margin) {
  ui::RectTransform& rect = Stretch(object);
  // A stretched rectangle's size delta is added to the parent's size, hence the minus and the two
  // margins per axis: in the 440 × 120 level bar a margin of 10 leaves 420 × 100.
  rect.SetSizeDelta({-2 * margin, -2 * margin});
  return rect;
}

// A picture that lets taps through to what lies beneath.
ui::Image& Backdrop(engine::GameObject& object, engine::Color color, float cornerRadius) {
  auto& image = object.AddComponent<ui::Image>();
  image.SetColor(color);
  image.SetCornerRadius(cornerRadius);
  image.SetRaycastTarget(false);
  return image;
}

// A bar that fills from the left, starting empty.
ui::Image& FillBar(engine::GameObject& bar, engine::Color track, engine::Color fill, float height, float margin) {
  engine::GameObject& trackObject = bar.CreateChild("Track");
  Stretch(trackObject);
  Backdrop(trackObject, track, height / 2);
  engine::GameObject& fillObject = bar.CreateChild("Fill");
  Inset(fillObject, margin);
  // The radius shrinks with the margin so that the fill's ends stay half circles: height 70 and
  // margin 8 leave a fill 54 high with radius 27.
  ui::Image& image = Backdrop(fillObject, fill, height / 2 - margin);
  image.SetFillMethod(ui::FillMethod::HORIZONTAL);
  image.SetFillOrigin(ui::FillOrigin::LEFT);
  image.SetFillAmount(0);
  return image;
}

// The formatter goes on the label's own object, and the reference returned is what a menu keeps to
// set the number. The prefix belongs to the formatter, so callers pass the bare value.
TextWithFormat& NumberLabel(ui::Text& label, const char* prefix) {
  return label.Owner().AddComponent<TextWithFormat>(TextWithFormat::Settings{.prefix = prefix});
}

// Returns the count's formatter because TopMenu, built last on the root, needs it. The icon is
// drawn from a gold disc, a 90 square with radius 45, and a "$" label.
TextWithFormat& MakeCoins(engine::GameObject& bar) {
  engine::GameObject& coins = bar.CreateChild("Coins");
  Anchor(coins, TOP_LEFT, TOP_LEFT, {30, -40}, {440, 120});
  Backdrop(coins, PANEL, 60);
  engine::GameObject& icon = coins.CreateChild("Icon");
  Anchor(icon, LEFT_MIDDLE, LEFT_MIDDLE, {15, 0}, {90, 90});
  Backdrop(icon, GOLD, 45);
  Label(icon, "Mark", "$", {0, 0}, {90, 90}, 60, COIN_MARK);
  ui::Text& count = Label(coins, "Count", "0", {0, 0}, {310, 110}, 60);
  // Label centres its rectangle, so the count is anchored again at the left middle and grows
  // rightwards as digits are added. It starts at 120, which is the icon's 15 + 90 and a gap of 15,
  // and ends at 430 of the panel's 440.
  ui::RectTransform& rect = *count.GetRectTransform();
  rect.SetAnchors(LEFT_MIDDLE, LEFT_MIDDLE);
  rect.SetPivot(LEFT_MIDDLE);
  rect.SetAnchoredPosition({120, 0});
  count.SetAlignment(ui::TextAlignment::MIDDLE_LEFT);
  return NumberLabel(count, "");
}

// The filling bar and the level-up button share one rectangle, and LevelView gets both along with
// the text. The button's click is not subscribed here.
void MakeLevel(engine::GameObject& bar) {
  engine::GameObject& level = bar.CreateChild("Level");
  Anchor(level, TOP_RIGHT, TOP_RIGHT, {-30, -40}, {440, 120});
  ui::Image& fill = FillBar(level, TILE, GREEN, 120, 10);
  ui::Text& text = LocalizeLater(Label(level, "LevelText", "", {0, 0}, {420, 110}, 56));
  engine::GameObject& buttonObject = level.CreateChild("LevelUpButton");
  Stretch(buttonObject);
  // Made directly rather than with Backdrop, which would switch off the raycast target the button
  // needs to be tapped.
  auto& image = buttonObject.AddComponent<ui::Image>();
  image.SetColor(GOLD);
  image.SetCornerRadius(60);
  auto& button = buttonObject.AddComponent<ui::Button>();
  button.SetTargetGraphic(&image);
  screen_sounds::AddClickSound(buttonObject);
  Localize(Label(buttonObject, "Label", "", {0, 0}, {420, 110}, 56, PANEL), text_keys::LEVEL_UP);
  level.AddComponent<LevelView>(LevelView::Def{.progressImage = &fill, .levelText = &text, .levelUpBtn = &button});
}

// The offset of 56 centres the bar and its badge as a pair. The badge adds 100 and a gap of 12 on
// the left, so the bar is moved right by half of 112: together they run from -336 to 336.
void MakeStage(engine::GameObject& bar) {
  engine::GameObject& stage = bar.CreateChild("Stage");
  Anchor(stage, TOP_CENTRE, TOP_CENTRE, {56, -190}, {560, 70});
  ui::Image& fill = FillBar(stage, STRIP, GOLD, 70, 8);
  ui::Text& text = LocalizeLater(Label(stage, "Label", "", {0, 0}, {540, 66}, 44));
  engine::GameObject& badge = stage.CreateChild("Badge");
  // The pivot is the badge's right edge, placed 12 left of the bar's left edge, so the badge hangs
  // outside the bar and covers none of the fill.
  Anchor(badge, LEFT_MIDDLE, {1, 0.5f}, {-12, 0}, {100, 100});
  Backdrop(badge, PANEL, 50);
  Label(badge, "Number", "01", {0, 0}, {100, 100}, 46, GOLD).Owner().AddComponent<StageText>();
  stage.AddComponent<StageProgress>(StageProgress::Def{.progressImage = &fill, .levelText = &text});
}

void BuildTopMenu(engine::GameObject& root) {
  // No graphic of its own: taps reach the army, and the flying labels are laid out in it.
  Stretch(root);
  engine::GameObject& bar = root.CreateChild("Bar");
  // Anchor sets a width of 0 at one point; spreading the anchors over the top edge afterwards
  // turns that 0 into "as wide as the parent", while the height stays 290. The lowest part, the
  // stage badge, ends 275 below the top.
  Anchor(bar, TOP_CENTRE, TOP_CENTRE, {0, 0}, {0, 290}).SetAnchors(TOP_LEFT, TOP_RIGHT);
  Backdrop(bar, BAR_SHADE, 0);
  TextWithFormat& coins = MakeCoins(bar);
  MakeLevel(bar);
  MakeStage(bar);
  root.AddComponent<TopMenu>(TopMenu::Def{.coinsText = &coins, .incCoinsTemplate = INC_COINS_TEMPLATE});
}

// The root itself is the label, so the text is set up here and not through Label, which would make
// a child. Anchored at the parent's lower left corner with a centred pivot, its position is the
// distance from that corner to the label's middle.
void BuildIncCoinsView(engine::GameObject& root) {
  Anchor(root, {0, 0}, {0.5f, 0.5f}, {0, 0}, {400, 90});
  auto& text = root.AddComponent<ui::Text>();
  text.SetFontSize(60);
  text.SetAlignment(ui::TextAlignment::MIDDLE_CENTER);
  text.SetColor(GOLD);
  text.SetRaycastTarget(false);
  root.AddComponent<IncCoinsView>(IncCoinsView::Def{.coinsText = &NumberLabel(text, "+")});
}

void BuildLevelUpMenu(engine::GameObject& root) {
  engine::GameObject& panel = MakeModalMenu(root);
  Localize(Label(panel, "Title", "", {0, 400}, {800, 140}, 96, GOLD), text_keys::LEVEL_UP);
  Localize(Label(panel, "Subtitle", "", {0, 270}, {800, 80}, 52), text_keys::YOUR_BONUS);
  TextWithFormat& coins = NumberLabel(Label(panel, "Coins", "+0", {0, 110}, {800, 170}, 120, GOLD), "+");
  // MakeVideoButton writes this pointer through its reference parameter, so that call has to come
  // before the menu's Def is filled in.
  TextWithFormat* coinsX3 = nullptr;
  RewardButtonView& video = MakeVideoButton(panel, -150, coinsX3);
  ui::Button& collect = MakeButton(panel, "CollectButton", text_keys::COLLECT, {0, -330}, GREY);
  auto& menu = root.AddComponent<LevelUpMenu>(
      LevelUpMenu::Def{.coinsText = &coins, .coinsX5Text = coinsX3, .rewardButtonView = &video});
  // Subscribed last because the binding needs the menu's address. The menu sits on the root above
  // the button.
  collect.OnClick().Subscribe(engine::Action::Bind(&menu, &LevelUpMenu::OnClickClose));
}

}  // namespace

// INC_COINS_TEMPLATE is also the name BuildTopMenu hands to TopMenu, and the other two names are
// used again by the menu entries below, so a renamed template must change through its constant.
void RegisterTopMenuTemplates(engine::Templates& templates) {
  templates.Register(TOP_MENU_TEMPLATE, BuildTopMenu);
  templates.Register(INC_COINS_TEMPLATE, BuildIncCoinsView);
  templates.Register(LEVEL_UP_MENU_TEMPLATE, BuildLevelUpMenu);
}

// The type and the name go together: the builder registered under this name puts a TopMenu on the
// root. The same holds for LevelUpMenu below.
MenuTemplate TopMenuLinkMenu() { return MenuTemplate::Of<TopMenu>(TOP_MENU_TEMPLATE); }

MenuTemplate LevelUpMenuMainMenu() { return MenuTemplate::Of<LevelUpMenu>(LEVEL_UP_MENU_TEMPLATE); }

}  // namespace org::vandrel::corvath
