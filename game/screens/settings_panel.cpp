/*
 * Builds the settings panel with its open button and runs the two components that live on it. The
 * open button and the close button go to one SettingsButton handler, which shares the menu's
 * animator with SettingsPanelView. The view reads that animator's state every frame and derives
 * from it the panel's opacity, whether it takes taps, and which sound group is heard. The saves'
 * row passes its clicks to the current SaveExportHook and writes the answer into its message line,
 * which is emptied before a new request and when the panel opens.
 */
#include "game/screens/settings_panel.h"

#include <algorithm>

#include "engine/core/callback.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/opacity_group.h"
#include "engine/ui/rect_transform.h"
#include "framework/localization/localized_text_view.h"
#include "framework/localization/service_localization.h"
#include "framework/menus/menu_animator.h"
#include "framework/services/save_export_hook.h"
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
using framework::services::SaveExportHook;
using framework::services::SaveTransferOutcome;
namespace ui = engine::ui;
using namespace ui_build;

constexpr engine::Vector2 TOP_RIGHT{1, 1};

// The saves' texts; the outcomes show the platform's detail at their "{0}".
constexpr const char* SAVES_KEY = "saves";
constexpr const char* EXPORT_KEY = "export_saves";
constexpr const char* IMPORT_KEY = "import_saves";
constexpr const char* EXPORTED_KEY = "saves_exported";
constexpr const char* NOT_EXPORTED_KEY = "saves_not_exported";
constexpr const char* NOT_IMPORTED_KEY = "saves_not_imported";
// With centres at 195 to either side, the two buttons cover -380 to -10 and 10 to 380, a gap of 20
// in the middle of the 860-wide row.
constexpr float SAVES_BUTTON_WIDTH = 370;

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

// Builds one settings line: the label covers -380 to 40 and the toggle 110 to 370. Both faces are
// made at full size on top of each other, and SettingsButtonItem gets them as its enabled and
// disabled objects along with the setting's type.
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
  // Anchors and pivot all sit in the top right corner, so the position is the distance between the
  // two corners, 30 in and 172 down, and the size delta is the button's real size.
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
    // The bars' centres lie at 20, 0 and -20; at 9 thick that leaves gaps of 11.
    Place(bar, {0, 20.0f - 20.0f * static_cast<float>(i)}, {56, 9});
    auto& line = bar.AddComponent<ui::Image>();
    line.SetColor(GOLD);
    line.SetCornerRadius(4);
    line.SetRaycastTarget(false);
  }
  return button;
}

// The label, the two buttons side by side and the outcome's line under them, around `y`.
SettingsSavesRow& MakeSavesRow(engine::GameObject& panel, float y) {
  engine::GameObject& row = panel.CreateChild("Saves");
  Place(row, {0, y}, {860, 330});
  Localize(Label(row, "Label", "", {0, 120}, {800, 80}, 48), SAVES_KEY);
  // Widens what MakeButton made, the button and its text alike, so it relies on the text being a
  // child named "Label". The label stays 20 narrower than the button, 10 at either side.
  auto button = [&row](const char* name, const char* key, float x) -> ui::Button& {
    ui::Button& made = MakeButton(row, name, key, {x, 10}, TILE);
    made.Owner().GetComponent<ui::RectTransform>()->SetSizeDelta({SAVES_BUTTON_WIDTH, 120});
    made.Owner().Find("Label")->GetComponent<ui::RectTransform>()->SetSizeDelta({SAVES_BUTTON_WIDTH - 20, 110});
    return made;
  };
  ui::Button& exportButton = button("ExportButton", EXPORT_KEY, -(SAVES_BUTTON_WIDTH / 2 + 10));
  ui::Button& importButton = button("ImportButton", IMPORT_KEY, SAVES_BUTTON_WIDTH / 2 + 10);
  ui::Text& message = LocalizeLater(Label(row, "Message", "", {0, -120}, {800, 110}, 34, GOLD), false);
  // The export button is not handed over: SettingsSavesRow::Start finds it by its name
  // "ExportButton", so the name must match there.
  auto& saves = row.AddComponent<SettingsSavesRow>(SettingsSavesRow::Def{
      .importButton = &importButton.Owner(),
      .message = message.Owner().GetComponent<framework::items::LocalizedTextView>()});
  exportButton.OnClick().Subscribe(engine::Action::Bind(&saves, &SettingsSavesRow::OnExport));
  importButton.OnClick().Subscribe(engine::Action::Bind(&saves, &SettingsSavesRow::OnImport));
  return saves;
}

}  // namespace

// Fits the row to the platform once: no hook hides the whole row, a hook that cannot import leaves
// the export button alone, and a full hook keeps the layout as built. Nothing here shows the row
// again, so the hook has to be installed before the row starts.
void SettingsSavesRow::Start() {
  SaveExportHook* hook = SaveExportHook::Current();
  if (!hook) {
    Owner().SetActive(false);
    return;
  }
  if (hook->CanImport()) return;
  // Export alone, in the middle of the row.
  if (engine::GameObject* import = _importButton.Get()) import->SetActive(false);
  // Only x changes, from -195 to 0; the 10 repeats the height given in MakeSavesRow.
  if (engine::GameObject* exportButton = Owner().Find("ExportButton"))
    exportButton->GetComponent<ui::RectTransform>()->SetAnchoredPosition({0, 10});
}

void SettingsSavesRow::Show(const char* key, const SaveTransferOutcome& outcome) {
  if (framework::items::LocalizedTextView* message = _message.Get()) message->SetText(key, outcome.detail);
}

void SettingsSavesRow::ClearMessage() {
  if (framework::items::LocalizedTextView* message = _message.Get()) message->SetText("");
}

// Asks for the hook again on each click instead of keeping the one from Start. The line is emptied
// before the request, so an old outcome is not taken for the new one while the platform is busy.
void SettingsSavesRow::OnExport() {
  SaveExportHook* hook = SaveExportHook::Current();
  if (!hook) return;
  ClearMessage();
  // The row may be gone when a platform answers later.
  engine::Handle<SettingsSavesRow> self(this);
  // The callback holds a copy of the handle, not `this`, and checks it on arrival, so it works
  // whether the answer comes at once or after the row is destroyed.
  hook->Export([self](const SaveTransferOutcome& outcome) {
    if (SettingsSavesRow* row = self.Get()) row->Show(outcome.ok ? EXPORTED_KEY : NOT_EXPORTED_KEY, outcome);
  });
}

// Checks CanImport again at the click, since the hook is fetched anew and Start looked at it only
// once.
void SettingsSavesRow::OnImport() {
  SaveExportHook* hook = SaveExportHook::Current();
  if (!hook || !hook->CanImport()) return;
  ClearMessage();
  engine::Handle<SettingsSavesRow> self(this);
  hook->Import([self](const SaveTransferOutcome& outcome) {
    // Success ends the run before this could show it; a hook that answers anyway says nothing wrong.
    if (SettingsSavesRow* row = self.Get(); row && !outcome.ok) row->Show(NOT_IMPORTED_KEY, outcome);
  });
}

// Makes the panel invisible and open to taps from the start, without waiting for the first
// LateUpdate to work it out.
void SettingsPanelView::Start() {
  if (ui::OpacityGroup* group = _group.Get()) {
    group->SetAlpha(0);
    group->SetBlocksPointer(false);
  }
}

// Turns the animator's state into opacity: 0.3 of the way through "show" gives 0.3, the same point
// of "hide" gives 0.7, and any other state gives 0.
void SettingsPanelView::LateUpdate() {
  engine::anim::Animator* animator = _animator.Get();
  ui::OpacityGroup* group = _group.Get();
  if (!animator || !group) return;
  const engine::anim::AnimatorStateInfo state = animator->GetCurrentStateInfo();
  // Normalized time can run past 1 once a clip has ended; unclamped, "hide" at 1.5 would give an
  // opacity of -0.5.
  const float played = std::clamp(state.normalizedTime, 0.0f, 1.0f);
  const bool open = state.IsName(MENU_SHOW_STATE);
  // Runs once per change, not every frame. `_open` begins false, so a panel that starts closed
  // leaves the heard sound group as it is. Emptying the line on opening also drops an outcome that
  // arrived while the panel was closed.
  if (open != _open) {
    _open = open;
    if (open) screen_sounds::HearMenus();
    else screen_sounds::HearGame();
    if (SettingsSavesRow* saves = _saves.Get(); saves && open) saves->ClearMessage();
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
  // Taller than the other menus, for the saves' row.
  panel.GetComponent<ui::RectTransform>()->SetSizeDelta({860, 1380});
  auto& group = menu.AddComponent<ui::OpacityGroup>();
  // The animator comes from MakeModalMenu, so this lookup has to follow that call.
  auto* animator = menu.GetComponent<engine::anim::Animator>();
  // The main menu hides under other menus; the panel comes back as it was, as the button expects.
  animator->SetKeepStateOnDisable(true);

  Localize(Label(panel, "Title", "", {0, 580}, {800, 140}, 88, GOLD), text_keys::SETTINGS);
  // The three toggles stand 140 apart and are 110 high, which leaves 30 between them.
  MakeToggle(panel, "Sound", text_keys::SOUND, SettingsButtonItem::Type::SOUND, 410);
  MakeToggle(panel, "Music", text_keys::MUSIC, SettingsButtonItem::Type::MUSIC, 270);
  MakeToggle(panel, "Vibration", text_keys::VIBRATION, SettingsButtonItem::Type::VIBRATION, 130);
  Localize(Label(panel, "LanguageLabel", "", {0, 10}, {800, 80}, 48), text_keys::LANGUAGE);
  MakeButton(panel, "LanguageButton", text_keys::LANGUAGE_NAME, {0, -85}, TILE).OnClick().Subscribe(engine::Action(&NextLanguage));
  SettingsSavesRow& saves = MakeSavesRow(panel, -320);
  ui::Button& close = MakeButton(panel, "CloseButton", text_keys::CLOSE, {0, -590}, GREY);
  // The view takes the saves' row as a handle, so the row is built before it.
  menu.AddComponent<SettingsPanelView>(SettingsPanelView::Def{.animator = animator, .group = &group, .saves = &saves});

  // Over the menu, so it closes the panel as it opened it.
  ui::Button& open = MakeOpenButton(settings);
  auto& toggle = open.Owner().AddComponent<SettingsButton>(SettingsButton::Def{.animator = animator});
  // Closing goes through the same handler as opening, so the two buttons cannot disagree about the
  // panel's state.
  close.OnClick().Subscribe(engine::Action::Bind(&toggle, &SettingsButton::OnClick));
}

}  // namespace org::vandrel::corvath
