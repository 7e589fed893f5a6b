#include "framework/menus/base_menu.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "framework/core/log.h"
#include "framework/core/updater.h"
#include "framework/menus/menu_animator.h"
#include "framework/menus/menus_controller.h"

namespace org::vandrel::framework::template_::game::menus {

void BaseMenu::Awake() { _animator = Owner().GetComponent<engine::anim::Animator>(); }

void BaseMenu::OnDestroy() {
  Updater* updater = _updater.Get();
  if (!updater) return;
  if (_ticking) updater->Remove(this);
  if (_duplicatePending) updater->Remove(this);
}

void BaseMenu::Init() {
  _isShow = false;
  Owner().SetActive(false);
  for (const engine::Handle<BaseMenu>& link : _linkMenus)
    if (BaseMenu* menu = link.Get()) menu->Init();
}

void BaseMenu::Show() {
  if (_isShow) return;
  _isShow = true;
  Owner().SetActive(true);
  ShowStart();
  if (!_animator) {
    ShowComplete();
    return;
  }
  StartTicking("BaseMenu.Show");
  PlayState(MENU_SHOW_STATE);
}

void BaseMenu::Hide() {
  if (!_isShow) return;
  _isShow = false;
  HideStart();
  if (_animator) {
    // The object stays active until the animation ends.
    StartTicking("BaseMenu.Hide");
    PlayState(MENU_HIDE_STATE);
    return;
  }
  Owner().SetActive(false);
  StopTicking();
  HideComplete();
}

void BaseMenu::PlayState(const char* trigger) {
  engine::anim::Animator* animator = _animator.Get();
  if (!animator) return;
  animator->SetEnabled(true);
  animator->ResetTrigger(MENU_SHOW_STATE);
  animator->ResetTrigger(MENU_HIDE_STATE);
  animator->SetTrigger(trigger);
}

void BaseMenu::Tick() {
  const std::int64_t frame = GetTime().FrameCount();
  if (frame == _lastTickFrame) {
    // Listed twice: drop the extra entry.
    if (Updater* updater = _updater.Get()) updater->Remove(this);
    _duplicatePending = false;
    return;
  }
  // Ticked alone in a frame after the addition: there is no second entry.
  if (_lastTickFrame > _addFrame) _duplicatePending = false;
  _lastTickFrame = frame;
  if (!_ticking) return;

  engine::anim::Animator* animator = _animator.Get();
  if (!animator || !animator->Enabled()) return;
  const engine::anim::AnimatorStateInfo state = animator->GetCurrentStateInfo();
  // Below 1, or not a number, the state is still playing.
  if (!(state.normalizedTime >= 1.0f)) return;
  if (_isShow) {
    if (!state.IsName(MENU_SHOW_STATE)) return;
    Log::D("end show " + Owner().Name());
    animator->SetEnabled(false);
    StopTicking();
    ShowComplete();
    return;
  }
  if (!state.IsName(MENU_HIDE_STATE)) return;
  Log::S("end hide " + Owner().Name());
  // The animator stays enabled: it starts over in its default state when the menu shows again.
  Owner().SetActive(false);
  StopTicking();
  HideComplete();
}

void BaseMenu::StartTicking(const char* caller) {
  if (_ticking) return;
  Updater* updater = Updater::Instance();
  if (!updater) {
    Log::E(caller, "no Updater to watch the animation of " + Owner().Name());
    return;
  }
  const std::int64_t frame = GetTime().FrameCount();
  // The removal asked for in this frame is still pending: the Updater cancels it and lists us again.
  if (frame == _removeFrame && updater == _updater.Get()) _duplicatePending = true;
  _addFrame = frame;
  _updater = updater;
  _ticking = true;
  updater->Add(this);
}

void BaseMenu::StopTicking() {
  if (!_ticking) return;
  _ticking = false;
  _removeFrame = GetTime().FrameCount();
  if (Updater* updater = _updater.Get()) updater->Remove(this);
}

void BaseMenu::AddLinkMenu(MenuType type) {
  auto* manager = controllers::MenusController::Instance();
  if (!manager) {
    Log::E("BaseMenu.AddedLinkMenu", "no MenusController for " + MenuTypeName(type));
    return;
  }
  BaseMenu* link = manager->GetLinkMenu(type);
  // The manager has reported a class without a template; a null entry would only fail later.
  if (!link) return;
  _linkMenus.emplace_back(link);
}

}  // namespace org::vandrel::framework::template_::game::menus
