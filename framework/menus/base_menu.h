#pragma once
// The base of every menu. Showing and hiding play the "show" and "hide" states of the menu's
// animation state machine (an Animator on the menu's own object, see menu_animator.h); while one
// plays the menu is registered with the Updater and its Tick watches for the state's end. A menu
// without an animator shows and hides within the call and never ticks.
//
// States: hidden (object inactive) → showing (active, ticking) → shown (active) → hiding (active,
// ticking) → hidden. Hide() while showing goes straight to hiding and Show() while hiding straight
// to showing. Menus are made and kept by the MenusController; they live as long as their scene.
//
// Derived menus override the hooks. Overrides of Awake and Tick call the base version first.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "framework/core/data_table.h"
#include "framework/core/tick.h"
#include "framework/menus/menu_template.h"

namespace engine::anim {
class Animator;
}

namespace org::vandrel::framework {
class Updater;
}

namespace org::vandrel::framework::template_::game::menus {

class BaseMenu : public engine::Component, public ITick {
 public:
  // True from Show() until Hide().
  bool IsShow() const { return _isShow; }
  // Showing this menu hides the other menus first (and brings its link menus). Default true.
  bool NeedHideOtherMenus() const { return _needHideOtherMenus; }
  // For the template that builds the menu.
  void SetNeedHideOtherMenus(bool needHide) { _needHideOtherMenus = needHide; }
  // The link menus that come with this menu, in the order they were added. Null handles are menus
  // destroyed since.
  const std::vector<engine::Handle<BaseMenu>>& LinkMenus() const { return _linkMenus; }

  // Called once by the manager right after it created the menu: hidden, object inactive.
  void Init();
  // Called once by the manager right after Init(); derived menus call AddedLinkMenu<T>() here.
  virtual void InitLinkMenus() {}
  // Receives the data table (may be null) before each showing through the manager.
  virtual void SetData(const DataTableRef& /*data*/) {}
  // Each does nothing when the menu is already in the requested state.
  void Show();
  void Hide();

  // The end of the show or hide animation.
  void Tick() override;

  // Finds the animator on the menu's own object.
  void Awake() override;
  void OnDestroy() override;

 protected:
  virtual void ShowStart() {}
  virtual void HideStart() {}
  virtual void ShowComplete() {}
  virtual void HideComplete() {}

  // Appends the one link menu of class T (made on first use by the manager).
  template <class T>
  void AddedLinkMenu() {
    AddLinkMenu(MenuTypeOf<T>());
  }

 private:
  void AddLinkMenu(MenuType type);
  // Restarts the animator on `trigger` ("show" or "hide").
  void PlayState(const char* trigger);
  void StartTicking(const char* caller);
  void StopTicking();

  bool _needHideOtherMenus = true;
  bool _isShow = false;
  engine::Handle<engine::anim::Animator> _animator;
  std::vector<engine::Handle<BaseMenu>> _linkMenus;

  // The Updater checks only its pending additions for duplicates, so an addition in the frame of a
  // removal lists the menu twice: a second Tick in one frame drops the extra entry, and a menu
  // destroyed before that removes both, so no entry outlives it.
  engine::Handle<Updater> _updater;
  bool _ticking = false;
  bool _duplicatePending = false;
  std::int64_t _addFrame = -1;
  std::int64_t _removeFrame = -1;
  std::int64_t _lastTickFrame = -1;
};

}  // namespace org::vandrel::framework::template_::game::menus
