/*
 * Builds the win menu: a modal panel with texts, a masked strip of multiplier tiles between two
 * notches, and the two collect buttons. The strip's scroller and the labels are made first,
 * because WinMenu takes pointers to them. COLLECT is wired here, while the video button gets its
 * action from WinMenu::Start.
 */
#include "game/screens/win_menu_template.h"

#include <string>
#include <utility>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/opacity_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/services/ads/reward_button_view.h"
#include "game/model/text_with_format.h"
#include "game/screens/circle_scroll.h"
#include "game/screens/text_keys.h"
#include "game/screens/ui_build.h"
#include "game/screens/win_menu.h"

namespace org::vandrel::corvath {

namespace {

namespace ui = engine::ui;
using namespace ui_build;

constexpr float STRIP_HEIGHT = 160;

// `position` is the strip's centre in the panel; the notches are placed from it too, so the strip
// and its marker move together.
CircleScroll& MakeMultiplierStrip(engine::GameObject& panel, engine::Vector2 position) {
  engine::GameObject& viewport = panel.CreateChild("MultiplierScroll");
  // The half width equals the distance from the centre to WRAP_LEFT_OF, which puts the mask's left
  // edge exactly there.
  Place(viewport, position, {2 * -CircleScroll::WRAP_LEFT_OF, STRIP_HEIGHT});
  viewport.AddComponent<ui::Image>().SetColor(STRIP);
  viewport.AddComponent<ui::RectMask>();

  engine::GameObject& strip = viewport.CreateChild("Strip");
  // A container without size is enough: the tiles are anchored at its centre and placed by offset,
  // so its extent plays no part.
  auto& container = Place(strip, {0, 0}, {0, 0});
  CircleScroll::Def def{.container = &container, .multipliers = WIN_TILE_MULTIPLIERS};
  for (std::size_t i = 0; i < WIN_TILE_MULTIPLIERS.size(); ++i) {
    engine::GameObject& tile = strip.CreateChild("Tile" + std::to_string(i));
    // The first tile's centre lies on the mask's left edge, so half of it shows at the start; tile
    // 2 lies two spacings further right.
    const float x = CircleScroll::WRAP_LEFT_OF + CircleScroll::TILE_SPACING * static_cast<float>(i);
    // Elements are added in the order of the multipliers, so one index finds both a tile and its
    // multiple: tile 2 is labelled "x4" and stands for 4.
    def.elements.emplace_back(&Place(tile, {x, 0}, {140, 140}));
    auto& image = tile.AddComponent<ui::Image>();
    image.SetColor(TILE);
    image.SetCornerRadius(20);
    Label(tile, "Label", "x" + std::to_string(WIN_TILE_MULTIPLIERS[i]), {0, 0}, {140, 140}, 56, GOLD);
  }
  // Two gold notches above and below the strip's middle: the tile between them is paid.
  for (const float side : {1.0f, -1.0f}) {
    // Children of the panel and not of the viewport, whose mask would cut them off. With the strip
    // at y 10 they are centred at 104 and -84, and being 28 high they just touch its edges at 90
    // and -70.
    engine::GameObject& notch = panel.CreateChild(side > 0 ? "MarkerTop" : "MarkerBottom");
    Place(notch, {position.x + CircleScroll::MARKER_X, position.y + side * (STRIP_HEIGHT / 2 + 14)}, {36, 28});
    auto& image = notch.AddComponent<ui::Image>();
    image.SetColor(GOLD);
    image.SetCornerRadius(8);
    image.SetRaycastTarget(false);
  }
  // The scroller goes on the viewport, so hiding that object hides the whole strip, and WinMenu
  // then pays KOEF without a spin.
  return viewport.AddComponent<CircleScroll>(std::move(def));
}

}  // namespace

void BuildWinMenu(engine::GameObject& root) {
  engine::GameObject& panel = MakeModalMenu(root);
  Localize(Label(panel, "Title", "", {0, 420}, {800, 140}, 96, GOLD), text_keys::YOU_WIN);
  ui::Text& stage = LocalizeLater(Label(panel, "StageText", "", {0, 295}, {800, 90}, 56));
  ui::Text& coinsLabel = Label(panel, "Coins", "+0", {0, 180}, {800, 130}, 100, GOLD);
  auto& coins = coinsLabel.Owner().AddComponent<TextWithFormat>(TextWithFormat::Settings{.prefix = "+"});
  CircleScroll& scroll = MakeMultiplierStrip(panel, {0, 10});
  // MakeButton serves here because this button shows a single localized text and no amount; the
  // opacity group and the video view are added to it afterwards.
  ui::Button& collectX3 = MakeButton(panel, "CollectX3Button", text_keys::COLLECT_X3, {0, -200}, GREEN);
  collectX3.Owner().AddComponent<ui::OpacityGroup>();
  auto& video = collectX3.Owner().AddComponent<framework::services::ads::RewardButtonView>();
  ui::Button& collect = MakeButton(panel, "CollectButton", text_keys::COLLECT, {0, -380}, GREY);
  auto& menu = root.AddComponent<WinMenu>(
      WinMenu::Def{.multiplierScroll = &scroll, .stageText = &stage, .coinsText = &coins, .rewardButtonView = &video});
  // Bound after the menu exists, since the binding holds its address.
  collect.OnClick().Subscribe(engine::Action::Bind(&menu, &WinMenu::OnClickCollect));
}

}  // namespace org::vandrel::corvath
