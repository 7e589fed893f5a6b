#include "game/screens/settings_panel.h"

#include <algorithm>

#include "engine/core/callback.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/opacity_group.h"
#include "engine/ui/rect_transform.h"
#include "framework/localization/service_localization.h"
#include "framework/menus/menu_animator.h"
#include "framework/services/sound/settings_button.h"
#include "framework/services/sound/settings_button_item.h"
#include "game/screens/screen_sounds.h"
#include "game/screens/text_keys.h"
#include "game/screens/ui_build.h"

namespace org::vandrel::corvath {

namespace {

using framework::template_::game::menus::MENU_HIDE_STATE;
using framework::template_::game::menus::MENU_SHOW_STATE;
using framework::template_::game::menus::SettingsButtonItem;
namespace ui = engine::ui;
using namespace ui_build;

constexpr engine::Vector2 TOP_RIGHT{1, 1};

void NextLanguage() { framework::services::ServiceLocalization::Instance().ChangeNextLanguage(); }

// A coloured face of a toggle with its label; taps go to the toggle's button.
engine::GameObject& Face(engine::GameObject& toggle, const char* name, const char* key, engine::Color color) {
  engine::GameObject& face = toggle.CreateChild(name);
  Stretch(face);
  auto& image = face.AddComponent<ui::Image>();
  image.SetColor(color);
  image.SetCornerRadius(30);
  image.SetRaycastTarget(false);
  Localize(Label(face, "Label", "", {0, 0}, {240, 100}, 48), key);
  return face;
}

void MakeToggle(engine::GameObject& panel, const char* name, const char* key, SettingsButtonItem::Type type, float y) {
  Localize(Label(panel, std::string(name) + "Label", "", {-170, y}, {420, 110}, 54), key).SetAlignment(ui::TextAlignment::MIDDLE_LEFT);
  engine::GameObject& toggle = panel.CreateChild(name);
  Place(toggle, {240, y}, {260, 110});
  auto& image = toggle.AddComponent<ui::Image>();
  image.SetColor(TILE);
  image.SetCornerRadius(30);
  toggle.AddComponent<ui::Button>().SetTargetGraphic(&image);
  screen_sounds::AddClickSound(toggle);
  engine::GameObject& on = Face(toggle, "On", text_keys::ON, GREEN);
  engine::GameObject& off = Face(toggle, "Off", text_keys::OFF, GREY);
  toggle.AddComponent<SettingsButtonItem>(SettingsButtonItem::Def{.type = type, .enabledGO = &on, .disabledGO = &off});
}

// The round button: three bars on a dark disc.
ui::Button& MakeOpenButton(engine::GameObject& settings) {
  engine::GameObject& object = settings.CreateChild("Button");
  auto& rect = object.AddComponent<ui::RectTransform>();
  rect.SetAnchors(TOP_RIGHT, TOP_RIGHT);
  rect.SetPivot(TOP_RIGHT);
  rect.SetAnchoredPosition({-30, -172});
  rect.SetSizeDelta({100, 100});
  auto& image = object.AddComponent<ui::Image>();
  image.SetColor(PANEL);
  image.SetCornerRadius(50);
  auto& button = object.AddComponent<ui::Button>();
  button.SetTargetGraphic(&image);
  screen_sounds::AddClickSound(object);
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& bar = object.CreateChild("Bar" + std::to_string(i));
    Place(bar, {0, 20.0f - 20.0f * static_cast<float>(i)}, {56, 9});
    auto& line = bar.AddComponent<ui::Image>();
    line.SetColor(GOLD);
    line.SetCornerRadius(4);
    line.SetRaycastTarget(false);
  }
  return button;
}

}  // namespace

void SettingsPanelView::Start() {
  if (ui::OpacityGroup* group = _group.Get()) {
    group->SetAlpha(0);
    group->SetBlocksPointer(false);
  }
}

void SettingsPanelView::LateUpdate() {
  engine::anim::Animator* animator = _animator.Get();
  ui::OpacityGroup* group = _group.Get();
  if (!animator || !group) return;
  const engine::anim::AnimatorStateInfo state = animator->GetCurrentStateInfo();
  const float played = std::clamp(state.normalizedTime, 0.0f, 1.0f);
  const bool open = state.IsName(MENU_SHOW_STATE);
  if (open != _open) {
    _open = open;
    if (open) screen_sounds::HearMenus();
    else screen_sounds::HearGame();
  }
  float alpha = 0;
  if (open) alpha = played;
  else if (state.IsName(MENU_HIDE_STATE)) alpha = 1 - played;
  // Only on a change: a new alpha redraws the panel.
  if (group->Alpha() != alpha) group->SetAlpha(alpha);
  // Taps reach the game again as soon as the panel starts to go.
  group->SetBlocksPointer(open);
}

void BuildSettings(engine::GameObject& parent) {
  engine::GameObject& settings = parent.CreateChild("Settings");
  Stretch(settings);

  engine::GameObject& menu = settings.CreateChild("Menu");
  engine::GameObject& panel = MakeModalMenu(menu);
  auto& group = menu.AddComponent<ui::OpacityGroup>();
  auto* animator = menu.GetComponent<engine::anim::Animator>();
  // The main menu hides under other menus; the panel comes back as it was, as the button expects.
  animator->SetKeepStateOnDisable(true);
  menu.AddComponent<SettingsPanelView>(SettingsPanelView::Def{.animator = animator, .group = &group});

  Localize(Label(panel, "Title", "", {0, 430}, {800, 140}, 88, GOLD), text_keys::SETTINGS);
  MakeToggle(panel, "Sound", text_keys::SOUND, SettingsButtonItem::Type::SOUND, 250);
  MakeToggle(panel, "Music", text_keys::MUSIC, SettingsButtonItem::Type::MUSIC, 100);
  MakeToggle(panel, "Vibration", text_keys::VIBRATION, SettingsButtonItem::Type::VIBRATION, -50);
  Localize(Label(panel, "LanguageLabel", "", {0, -180}, {800, 80}, 48), text_keys::LANGUAGE);
  MakeButton(panel, "LanguageButton", text_keys::LANGUAGE_NAME, {0, -280}, TILE).OnClick().Subscribe(engine::Action(&NextLanguage));
  ui::Button& close = MakeButton(panel, "CloseButton", text_keys::CLOSE, {0, -440}, GREY);

  // Over the menu, so it closes the panel as it opened it.
  ui::Button& open = MakeOpenButton(settings);
  auto& toggle = open.Owner().AddComponent<SettingsButton>(SettingsButton::Def{.animator = animator});
  close.OnClick().Subscribe(engine::Action::Bind(&toggle, &SettingsButton::OnClick));
}

}  // namespace org::vandrel::corvath
