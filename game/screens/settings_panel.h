#pragma once
// The settings panel of the main screen: a round button at the top right opens and closes it, and
// the panel holds the sound, music and vibration toggles, a language button that moves on to the
// next language, the export and import of the saves (when the platform offers them), and a close
// button. The panel is a modal menu (dimmed back, "show"/"hide"
// animator); SettingsPanelView shows it as its animator plays and makes the menus' sound group
// the heard one while it is open. Every choice is stored, so it holds after a restart.
//
//   BuildSettings(mainMenuRoot);  // the main menus lie over the link menus (bar, upgrades)

#include <utility>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class OpacityGroup;
}
namespace org::vandrel::framework::items {
class LocalizedTextView;
}
namespace org::vandrel::framework::services {
struct SaveTransferOutcome;
}

namespace org::vandrel::corvath {

// Elements, as paths below the object BuildSettings is given.
inline constexpr const char* SETTINGS_BUTTON = "Settings/Button";            // SettingsButton
inline constexpr const char* SETTINGS_MENU = "Settings/Menu";                // SettingsPanelView
inline constexpr const char* SETTINGS_SOUND = "Settings/Menu/Panel/Sound";   // SettingsButtonItem
inline constexpr const char* SETTINGS_MUSIC = "Settings/Menu/Panel/Music";   // SettingsButtonItem
inline constexpr const char* SETTINGS_VIBRATION = "Settings/Menu/Panel/Vibration";  // SettingsButtonItem
inline constexpr const char* SETTINGS_LANGUAGE = "Settings/Menu/Panel/LanguageButton";  // next language
inline constexpr const char* SETTINGS_CLOSE = "Settings/Menu/Panel/CloseButton";
inline constexpr const char* SETTINGS_SAVES = "Settings/Menu/Panel/Saves";                 // SettingsSavesRow
inline constexpr const char* SETTINGS_EXPORT = "Settings/Menu/Panel/Saves/ExportButton";
inline constexpr const char* SETTINGS_IMPORT = "Settings/Menu/Panel/Saves/ImportButton";
inline constexpr const char* SETTINGS_SAVES_MESSAGE = "Settings/Menu/Panel/Saves/Message";  // engine::ui::Text

// The saves' row: export and import buttons that go to the installed SaveExportHook, and a line
// saying how it went. Hidden without a hook; the import button too when the hook cannot import.
class SettingsSavesRow : public engine::Component {
 public:
  struct Def {
    engine::GameObject* importButton = nullptr;
    engine::Handle<framework::items::LocalizedTextView> message;
  };

  explicit SettingsSavesRow(Def def) : _importButton(def.importButton), _message(std::move(def.message)) {}

  void Start() override;
  void OnExport();
  void OnImport();
  // Empties the line, as the panel opens.
  void ClearMessage();

 private:
  void Show(const char* key, const framework::services::SaveTransferOutcome& outcome);

  engine::Handle<engine::GameObject> _importButton;
  engine::Handle<framework::items::LocalizedTextView> _message;
};

// Shows the menu by its animator: see-through and letting taps pass while hidden, fading in on
// "show" and out on "hide".
class SettingsPanelView : public engine::Component {
 public:
  struct Def {
    engine::Handle<engine::anim::Animator> animator;
    engine::Handle<engine::ui::OpacityGroup> group;
    engine::Handle<SettingsSavesRow> saves;  // its line is emptied as the panel opens
  };

  explicit SettingsPanelView(Def def)
      : _animator(std::move(def.animator)), _group(std::move(def.group)), _saves(std::move(def.saves)) {}

  // Open or opening.
  bool IsOpen() const { return _open; }

  void Start() override;
  void LateUpdate() override;

 private:
  engine::Handle<engine::anim::Animator> _animator;
  engine::Handle<engine::ui::OpacityGroup> _group;
  engine::Handle<SettingsSavesRow> _saves;
  bool _open = false;
};

void BuildSettings(engine::GameObject& parent);

}  // namespace org::vandrel::corvath
