/*
 * Builds the menu's objects in code and registers that builder under the template's name. The
 * widgets are made first because the OfflineMenu component takes their addresses in its Def, and
 * the collect click is bound last because it needs the finished component.
 */
#include "game/screens/offline_menu_template.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "framework/services/ads/reward_button_view.h"
#include "game/model/text_with_format.h"
#include "game/screens/offline_menu.h"
#include "game/screens/text_keys.h"
#include "game/screens/ui_build.h"

namespace org::vandrel::corvath {

namespace {

using framework::services::ads::RewardButtonView;
namespace ui = engine::ui;
using namespace ui_build;

constexpr engine::Color HINT{0.8f, 0.84f, 0.92f, 1};

// The plus sign belongs to the component, so OfflineMenu passes bare amounts to SetValue.
TextWithFormat& NumberLabel(ui::Text& label) {
  return label.Owner().AddComponent<TextWithFormat>(TextWithFormat::Settings{.prefix = "+"});
}

void BuildOfflineMenu(engine::GameObject& root) {
  engine::GameObject& panel = MakeModalMenu(root);
  // Small enough that the longer languages keep the title on one line.
  Localize(Label(panel, "Title", "", {0, 410}, {840, 120}, 64, GOLD), text_keys::WHILE_AWAY);
  // The object names are the last parts of the paths in the header, as in "Panel/Duration": change
  // both together.
  ui::Text& duration = Label(panel, "Duration", "", {0, 290}, {800, 90}, 64);
  TextWithFormat& coins = NumberLabel(Label(panel, "Coins", "+0", {0, 140}, {800, 170}, 120, GOLD));
  // This sentence needs a duration, which is known only when OfflineMenu refreshes.
  ui::Text& limit = LocalizeLater(Label(panel, "Limit", "", {0, 10}, {800, 70}, 40, HINT), false);
  // MakeVideoButton fills this pointer, so it has to run before the Def below reads it.
  TextWithFormat* coinsX3 = nullptr;
  RewardButtonView& video = MakeVideoButton(panel, -180, coinsX3);
  ui::Button& collect = MakeButton(panel, "CollectButton", text_keys::COLLECT, {0, -360}, GREY);
  auto& menu = root.AddComponent<OfflineMenu>(OfflineMenu::Def{
      .durationText = &duration, .limitText = &limit, .coinsText = &coins, .coinsX3Text = coinsX3,
      .rewardButtonView = &video});
  collect.OnClick().Subscribe(engine::Action::Bind(&menu, &OfflineMenu::OnClickCollect));
}

}  // namespace

void RegisterOfflineMenuTemplate(engine::Templates& templates) {
  templates.Register(OFFLINE_MENU_TEMPLATE, BuildOfflineMenu);
}

framework::template_::game::menus::MenuTemplate OfflineMenuMainMenu() {
  return framework::template_::game::menus::MenuTemplate::Of<OfflineMenu>(OFFLINE_MENU_TEMPLATE);
}

}  // namespace org::vandrel::corvath
