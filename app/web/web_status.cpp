/*
 * Gathers the game's state into one JSON string on request, and counts taps in between. The count
 * is kept by a callback at the start of each frame, because a marker could come and go between two
 * requests. Everything else is read afresh from the scene and menus when asked, with handles
 * sparing repeated searches for the tap area and the settings panel. Elements that may be missing
 * are checked step by step, so a request works in any scene.
 */
#include "app/web/web_status.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/menus/menus_controller.h"
#include "game/army/tap_shoot.h"
#include "game/model/user_data_controller.h"
#include "game/screens/params_menu.h"
#include "game/screens/params_menu_template.h"
#include "game/screens/lose_menu.h"
#include "game/screens/settings_panel.h"
#include "game/screens/win_menu.h"

namespace corvath {

namespace {

// The element's rectangle on the screen, if it shows.
nlohmann::json ScreenRect(const engine::GameObject* object) {
  // Accepts null, so callers can pass the result of Find straight in.
  const engine::ui::RectTransform* rect = object ? object->GetComponent<engine::ui::RectTransform>() : nullptr;
  // Becomes a JSON null, so the key stays in the object while the element is hidden.
  if (!rect || !object->ActiveInHierarchy()) return nullptr;
  const engine::Rect area = rect->ScreenRect();
  return {area.x, area.y, area.width, area.height};
}

}  // namespace

using org::vandrel::corvath::ParamsMenu;
using org::vandrel::corvath::PARAM_LEVEL;
using org::vandrel::corvath::PARAMS_DAMAGE_BUTTON;
using org::vandrel::corvath::SettingsPanelView;
using org::vandrel::framework::template_::game::controllers::MenusController;
using org::vandrel::pellmoor::controllers::UserDataController;

WebStatus::WebStatus(engine::Engine& engine) : _engine(engine) {
  // At the start of a frame the marker of a tap in the last one still shows: a marker lasts a
  // fraction of a second, under a frame on a slow (software-drawn) page.
  _beginFrame = [this] { CountTaps(); };
  // The callback captures this, so the object must stay at one address and unsubscribe before it
  // goes; copying is deleted for the same reason.
  _engine.OnBeginFrame().Subscribe(_beginFrame);
}

WebStatus::~WebStatus() { _engine.OnBeginFrame().Unsubscribe(_beginFrame); }

void WebStatus::CountTaps() {
  // Searches the active scene only while the handle is empty, so most frames skip the lookup.
  if (!_tapArea.Get()) {
    engine::Scene* scene = _engine.Scenes().ActiveScene();
    _tapArea = scene ? scene->FindComponent<TapShoot>() : nullptr;
  }
  const TapShoot* area = _tapArea.Get();
  // Fewer idle markers than the pool holds means at least one is on screen. With no tap area
  // nothing counts as shown.
  const bool shown = area && area->IdleMarkerCount() < static_cast<std::size_t>(TapShoot::POOL_SIZE);
  // Counts the change from hidden to shown, not the frames: hidden, shown, shown, hidden, shown
  // adds 2. Without the remembered flag, a marker lasting several frames would count several
  // times.
  if (shown && !_markerShown) ++_tapsShown;
  _markerShown = shown;
}

std::string WebStatus::Json() const {
  const UserDataController& user = UserDataController::Instance();
  const engine::Scene* scene = _engine.Scenes().ActiveScene();
  nlohmann::json status = {{"scene", scene ? scene->Name() : ""},
                           {"stage", user.Stage()},
                           {"coins", user.Coins()},
                           {"level", user.Level()},
                           {"taps", _tapsShown},
                           {"screen", {_engine.App().screenWidth, _engine.App().screenHeight}}};
  // Any link of this chain can be null, and each step passes the null on to the single test below.
  MenusController* menus = MenusController::Instance();
  ParamsMenu* params = menus ? menus->GetLinkMenu<ParamsMenu>() : nullptr;
  const engine::GameObject* button = params ? params->Owner().Find(PARAMS_DAMAGE_BUTTON) : nullptr;
  const engine::ui::RectTransform* rect = button ? button->GetComponent<engine::ui::RectTransform>() : nullptr;
  // While the button is hidden or missing, both damage keys are left out, unlike the settings
  // entries, which turn null.
  if (rect && button->ActiveInHierarchy()) {
    const engine::Rect area = rect->ScreenRect();
    status["damageButton"] = {area.x, area.y, area.width, area.height};
    const engine::GameObject* level = button->Find(PARAM_LEVEL);
    const engine::ui::Text* text = level ? level->GetComponent<engine::ui::Text>() : nullptr;
    if (text) status["damageLevelText"] = text->GetText();
  }
  // The handle is mutable so that this const method can keep the panel it found.
  if (!_settings.Get()) _settings = _engine.FindObjectOfType<SettingsPanelView>(true);
  if (const SettingsPanelView* panel = _settings.Get()) {
    // The panel's paths start at the object it was built on, the menu's grandparent.
    const engine::GameObject* menu = &panel->Owner();
    const engine::GameObject* built = menu->Parent() ? menu->Parent()->Parent() : nullptr;
    if (built) {
      using namespace org::vandrel::corvath;
      const engine::GameObject* message = built->Find(SETTINGS_SAVES_MESSAGE);
      const engine::ui::Text* text = message ? message->GetComponent<engine::ui::Text>() : nullptr;
      status["settings"] = {{"open", panel->IsOpen()},
                            {"button", ScreenRect(built->Find(SETTINGS_BUTTON))},
                            {"export", ScreenRect(built->Find(SETTINGS_EXPORT))},
                            {"import", ScreenRect(built->Find(SETTINGS_IMPORT))},
                            {"close", ScreenRect(built->Find(SETTINGS_CLOSE))},
                            {"savesMessage", text ? text->GetText() : ""}};
    }
  }
  // The button that takes a shown end-of-stage menu away, for a test to go on playing.
  if (const auto* win = _engine.FindObjectOfType<org::vandrel::corvath::WinMenu>())
    status["menuButton"] = ScreenRect(win->Owner().Find("Panel/CollectButton"));
  else if (const auto* lose = _engine.FindObjectOfType<org::vandrel::corvath::LoseMenu>())
    status["menuButton"] = ScreenRect(lose->Owner().Find("Panel/CloseButton"));
  // Called without an indent, dump gives the whole object on one line.
  return status.dump();
}

}  // namespace corvath
