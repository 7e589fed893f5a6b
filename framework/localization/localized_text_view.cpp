/*
 * Looks up the text of a key and writes it to the Text on the same object. SetText remembers its
 * arguments so that Refresh can repeat the call after a language change or a new activation. Start
 * subscribes to the change and OnDestroy removes the same binding.
 */
#include "framework/localization/localized_text_view.h"

#include "engine/core/game_object.h"
#include "engine/core/run_singleton.h"
#include "engine/ui/text.h"
#include "framework/core/log.h"
#include "framework/localization/service_localization.h"
#include "framework/localization/text_case.h"
#include "framework/localization/text_format.h"

namespace org::vandrel::framework::items {

namespace {

using services::ServiceLocalization;

std::string Where(const engine::GameObject& object) {
  const engine::GameObject* parent = object.Parent();
  return object.Name() + ", parent = " + (parent ? parent->Name() : std::string());
}

}  // namespace

LocalizedTextView& LocalizedTextView::On(engine::ui::Text& text) {
  // Reusing the view keeps repeated calls from adding a second one, which would subscribe and
  // write to the same widget.
  if (auto* view = text.Owner().GetComponent<LocalizedTextView>()) return *view;
  return text.Owner().AddComponent<LocalizedTextView>();
}

void LocalizedTextView::SetText(const std::string& key, std::optional<std::string> param, bool needLocalized) {
  _param = std::move(param);
  if (!_txt) _txt = Owner().GetComponent<engine::ui::Text>();
  _needLocalized = needLocalized;
  // Refresh may pass _key itself as `key`; the assignment then leaves it unchanged.
  _key = key;

  engine::ui::Text* text = _txt.Get();
  if (key.empty() || !needLocalized) {
    if (text) text->SetText(key);
  } else if (text) {
    const std::string localized = ServiceLocalization::Instance().GetStrById(key);
    if (localized.empty()) {
      Log::E("LocalizedTextView.SetText",
             "localized string is null or empty for key '" + key + "' in '" + Where(Owner()));
    } else {
      text->SetText(_param ? models::FormatWithParam(localized, *_param) : localized);
    }
  } else {
    Log::E("LocalizedTextView.SetText", "not text component in '" + Where(Owner()) + "' for key '" + key + "'");
  }
  // Works on what the widget shows now, so a key shown in place of a text is upper-cased too.
  if (_toUpper && text) text->SetText(models::ToUpperUtf8(text->GetText()));
}

// An authored key also passes through SetText and lands in _key, so a key given earlier by a
// caller is replaced for good.
void LocalizedTextView::Refresh() { SetText(_localKey.empty() ? _key : _localKey, _param, _needLocalized); }

void LocalizedTextView::Start() {
  ServiceLocalization::Instance().OnChangeLanguage().Subscribe(engine::Action::Bind(this, &LocalizedTextView::Refresh));
  _started = true;
  Refresh();
}

void LocalizedTextView::OnEnable() {
  if (_started) Refresh();
}

void LocalizedTextView::OnDestroy() {
  // At shutdown the service may be gone before the scenes.
  if (auto* service = engine::RunSingleton<ServiceLocalization>::Existing())
    service->OnChangeLanguage().Unsubscribe(engine::Action::Bind(this, &LocalizedTextView::Refresh));
}

}  // namespace org::vandrel::framework::items
