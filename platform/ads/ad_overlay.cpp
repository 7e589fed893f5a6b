/*
 * Builds a banner strip and a full-screen ad panel once, both hidden, then sizes, shows and hides
 * them on request. Awake has to run first: without its parts ShowBanner does nothing and
 * ShowFullScreen closes the ad at once as unwatched. A full-screen ad lasts as long as _onClosed
 * is set: ShowFullScreen stores it, Tick advances _elapsed and redraws through Refresh, and a
 * click on the close button or a replacing ad takes it out and calls it. SyncEventSystem reads the
 * same field to decide whether the overlay needs its own event system.
 */
#include "platform/ads/ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_root.h"

namespace platform::ads {

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;

constexpr Color STRIP{0.97f, 0.97f, 0.98f, 1};
constexpr Color STRIP_EDGE{0.78f, 0.8f, 0.85f, 1};
constexpr Color INK{0.18f, 0.2f, 0.26f, 1};
constexpr Color GOLD{1, 0.78f, 0.2f, 1};
constexpr Color SHADE{0.04f, 0.05f, 0.08f, 1};
constexpr Color CARD{0.12f, 0.14f, 0.21f, 1};
constexpr Color MUTED{0.68f, 0.72f, 0.8f, 1};
constexpr Color TRACK{1, 1, 1, 0.12f};
constexpr Color CLOSE_BACK{1, 1, 1, 0.16f};

// Seconds-to-go texts count whole seconds up; a hair of float error must not add one.
constexpr float TIME_TOLERANCE = 1e-4f;

// With a zero size delta, an axis with stretched anchors matches the parent, while an axis whose
// anchors meet in one point has no extent until ShowBanner or LayOutFullScreen sizes it.
ui::RectTransform& Rect(engine::GameObject& object, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot) {
  auto& rect = object.AddComponent<ui::RectTransform>();
  rect.SetAnchors(anchorMin, anchorMax);
  rect.SetPivot(pivot);
  rect.SetSizeDelta({0, 0});
  return rect;
}

ui::RectTransform& Stretched(engine::GameObject& object) { return Rect(object, {0, 0}, {1, 1}, {0.5f, 0.5f}); }

// Images let taps through unless asked otherwise, so decoration does not take them from the panel
// or button it lies on.
ui::Image& Fill(engine::GameObject& object, Color color, bool catchesTaps = false) {
  auto& image = object.AddComponent<ui::Image>();
  image.SetColor(color);
  image.SetRaycastTarget(catchesTaps);
  return image;
}

ui::Text& Label(engine::GameObject& object, const std::string& text, Color color) {
  auto& label = object.AddComponent<ui::Text>();
  label.SetText(text);
  label.SetColor(color);
  label.SetAlignment(ui::TextAlignment::MIDDLE_CENTER);
  label.SetRaycastTarget(false);  // taps go to the button or panel beneath
  return label;
}

// Pixels per design unit of the full-screen layout: 1 on a 720-pixel-high window.
float LayoutUnit(const engine::AppInfo& app) {
  // The shorter side decides, so turning the screen keeps the unit: 1920 x 1080 and 1080 x 1920
  // both give 1.5. Below 432 pixels the floor of 0.6 takes over.
  return std::max(0.6f, static_cast<float>(std::min(app.screenWidth, app.screenHeight)) / 720.0f);
}

}  // namespace

AdOverlay& AdOverlay::Create(engine::Engine& engine) {
  engine::GameObject& object = engine.Scenes().PersistentScene().CreateObject(OBJECT_NAME);
  auto& root = object.AddComponent<ui::UiRoot>();
  root.SetScaleMode(ui::ScaleMode::CONSTANT);
  root.SetScaleFactor(1);  // banner pixels are screen pixels
  root.SetSortOrder(SORT_ORDER);
  // Added last, so the tree that Awake builds hangs under a root that is already configured.
  return object.AddComponent<AdOverlay>();
}

void AdOverlay::Awake() {
  BuildBanner();
  BuildFullScreen();
  engine::GameObject& events = Owner().CreateChild("EventSystem");
  // Starts inactive so it does not compete with a scene's event system; only SyncEventSystem turns
  // it on.
  events.SetActive(false);
  _eventSystem = &events.AddComponent<ui::EventSystem>();
}

void AdOverlay::BuildBanner() {
  engine::GameObject& strip = Owner().CreateChild("Banner");
  strip.SetActive(false);
  // The bottom edge is just a starting value; ShowBanner sets anchors, pivot and height on each
  // call.
  _banner = &Rect(strip, {0, 0}, {1, 0}, {0.5f, 0});
  Fill(strip, STRIP, true);  // a tap on the banner is the banner's, not the game's
  engine::GameObject& edge = strip.CreateChild("Edge");
  _bannerEdge = &Rect(edge, {0, 1}, {1, 1}, {0.5f, 1});
  Fill(edge, STRIP_EDGE);
  engine::GameObject& badge = strip.CreateChild("Badge");
  _bannerBadge = &Rect(badge, {0, 0.5f}, {0, 0.5f}, {0, 0.5f});
  Fill(badge, GOLD);
  engine::GameObject& badgeText = badge.CreateChild("Text");
  Stretched(badgeText);
  _bannerBadgeText = &Label(badgeText, "<b>Ad</b>", INK);
  engine::GameObject& label = strip.CreateChild("Label");
  Stretched(label);
  _bannerLabel = &Label(label, "Test ad", INK);
}

void AdOverlay::BuildFullScreen() {
  engine::GameObject& panel = Owner().CreateChild("FullScreen");
  panel.SetActive(false);
  _panel = &Stretched(panel);
  Fill(panel, SHADE, true);  // swallows every tap meant for the game beneath

  engine::GameObject& badge = panel.CreateChild("Badge");
  _panelBadge = &Rect(badge, {0, 1}, {0, 1}, {0, 1});
  Fill(badge, GOLD);
  engine::GameObject& badgeText = badge.CreateChild("Text");
  Stretched(badgeText);
  _panelBadgeText = &Label(badgeText, "<b>Ad</b>", INK);

  engine::GameObject& card = panel.CreateChild("Card");
  Rect(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f});
  Fill(card, CARD);
  engine::GameObject& title = card.CreateChild("Title");
  Rect(title, {0, 1}, {1, 1}, {0.5f, 1});
  _title = &Label(title, "", engine::Color::White());
  engine::GameObject& subtitle = card.CreateChild("Subtitle");
  Rect(subtitle, {0, 1}, {1, 1}, {0.5f, 1});
  _subtitle = &Label(subtitle, "", MUTED);
  engine::GameObject& countdown = card.CreateChild("Countdown");
  Rect(countdown, {0, 1}, {1, 1}, {0.5f, 1});
  _countdown = &Label(countdown, "", GOLD);
  engine::GameObject& track = card.CreateChild("Progress");
  _progressBack = &Rect(track, {0, 0}, {1, 0}, {0.5f, 0});
  Fill(track, TRACK);
  engine::GameObject& bar = track.CreateChild("Fill");
  Stretched(bar);
  // Stretched over the track, the bar shows progress by its fill amount and not by its width.
  _progress = &Fill(bar, GOLD);
  _progress->SetFillMethod(ui::FillMethod::HORIZONTAL);
  _progress->SetFillOrigin(ui::FillOrigin::LEFT);

  engine::GameObject& close = panel.CreateChild("Close");
  Rect(close, {1, 1}, {1, 1}, {1, 1});
  // The background has to catch taps, because the label above it lets them through.
  ui::Image& closeBack = Fill(close, CLOSE_BACK, true);
  _closeButton = &close.AddComponent<ui::Button>();
  _closeButton->SetTargetGraphic(&closeBack);
  _closeButton->OnClick().Subscribe(engine::Action::Bind(this, &AdOverlay::OnCloseClicked));
  engine::GameObject& closeLabel = close.CreateChild("Label");
  Stretched(closeLabel);
  _closeLabel = &Label(closeLabel, "\u00d7", engine::Color::White());
}

engine::GameObject* AdOverlay::BannerStrip() const { return _banner ? &_banner->Owner() : nullptr; }

engine::GameObject* AdOverlay::FullScreenPanel() const { return _panel ? &_panel->Owner() : nullptr; }

ui::Button* AdOverlay::CloseButton() const { return _closeButton.Get(); }

ui::Text* AdOverlay::Title() const { return _title.Get(); }

ui::Text* AdOverlay::Countdown() const { return _countdown.Get(); }

ui::EventSystem* AdOverlay::OwnEventSystem() const { return _eventSystem.Get(); }

void AdOverlay::ShowBanner(AdPosition position, float heightPixels) {
  if (!_banner) return;
  const bool top = position == AdPosition::TOP;
  const float height = std::max(heightPixels, 0.0f);
  // Both vertical anchors and the pivot share one value, so the strip grows inward from its screen
  // edge: at the top it hangs down from 1, at the bottom it rises from 0.
  _banner->SetAnchors({0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f});
  _banner->SetPivot({0.5f, top ? 1.0f : 0.0f});
  _banner->SetAnchoredPosition({0, 0});
  _banner->SetSizeDelta({0, height});
  // The hairline sits on the side that faces the game.
  _bannerEdge->SetAnchors({0, top ? 0.0f : 1.0f}, {1, top ? 0.0f : 1.0f});
  _bannerEdge->SetPivot({0.5f, top ? 0.0f : 1.0f});
  // At least one pixel, so the line survives on low strips: a height of 64 gives 1.92, rounded to
  // 2, while a height of 10 gives 0, raised to 1.
  _bannerEdge->SetSizeDelta({0, std::max(1.0f, std::round(height * 0.03f))});
  _bannerBadge->SetAnchoredPosition({height * 0.3f, 0});
  _bannerBadge->SetSizeDelta({height * 0.72f, height * 0.44f});
  _bannerBadge->Owner().GetComponent<ui::Image>()->SetCornerRadius(height * 0.1f);
  _bannerBadgeText->SetFontSize(height * 0.28f);
  _bannerLabel->SetFontSize(height * 0.36f);
  _banner->Owner().SetActive(true);
}

void AdOverlay::HideBanner() {
  if (_banner) _banner->Owner().SetActive(false);
}

void AdOverlay::ShowFullScreen(const FullScreenAd& ad, std::function<void(bool)> onClosed) {
  // Emptied before the call, so the replaced ad's callback runs once and finds no ad pending.
  if (std::function<void(bool)> replaced = std::exchange(_onClosed, nullptr)) replaced(false);
  if (!_panel) return onClosed(false);
  _ad = ad;
  _onClosed = std::move(onClosed);
  _elapsed = 0;
  const bool rewarded = ad.kind == FullScreenKind::REWARDED;
  _title->SetText(rewarded ? "<b>Test rewarded video</b>" : "<b>Test interstitial ad</b>");
  _subtitle->SetText(rewarded ? "Watch to the end to earn the reward" : "Simulated ad network");
  // Laid out on each show, because the window size may differ from the last time.
  LayOutFullScreen();
  _panel->Owner().SetActive(true);
  // Sets the countdown, bar and close button before the first Tick; otherwise the previous ad's
  // final state would show.
  Refresh();
  SyncEventSystem();
}

void AdOverlay::LayOutFullScreen() {
  const engine::AppInfo& app = GetEngine().App();
  const float unit = LayoutUnit(app);
  const float margin = 24 * unit;
  _panelBadge->SetAnchoredPosition({margin, -margin});
  _panelBadge->SetSizeDelta({72 * unit, 38 * unit});
  _panelBadge->Owner().GetComponent<ui::Image>()->SetCornerRadius(8 * unit);
  _panelBadgeText->SetFontSize(22 * unit);

  // The card has no handle of its own and is found as the title's parent, so the title must stay
  // its direct child.
  auto* card = _title->Owner().Parent()->GetComponent<ui::RectTransform>();
  // The margins limit the width on narrow screens: 1080 x 1920 has unit 1.5 and margin 36, so 1008
  // wins over 1140. At 1280 x 720 the card is the full 760 wide.
  card->SetSizeDelta({std::min(static_cast<float>(app.screenWidth) - 2 * margin, 760 * unit), 320 * unit});
  card->Owner().GetComponent<ui::Image>()->SetCornerRadius(28 * unit);
  // Design units down from the card's top. The rows end at 118, 172 and 236, and the progress bar
  // begins at 258 of the card's 320, so a taller row needs the ones below it moved.
  const struct {
    ui::Text* text;
    float top, height, fontSize;
  } lines[] = {{_title.Get(), 48, 70, 52}, {_subtitle.Get(), 128, 44, 28}, {_countdown.Get(), 186, 50, 34}};
  for (const auto& line : lines) {
    auto* rect = line.text->Owner().GetComponent<ui::RectTransform>();
    rect->SetAnchoredPosition({0, -line.top * unit});
    // Negative because the row is stretched: it is 48 units narrower than the card, 24 on each
    // side.
    rect->SetSizeDelta({-48 * unit, line.height * unit});
    line.text->SetFontSize(line.fontSize * unit);
  }
  _progressBack->SetAnchoredPosition({0, 48 * unit});
  _progressBack->SetSizeDelta({-96 * unit, 14 * unit});
  _progressBack->Owner().GetComponent<ui::Image>()->SetCornerRadius(7 * unit);
  _progress->SetCornerRadius(7 * unit);

  auto* close = _closeButton->Owner().GetComponent<ui::RectTransform>();
  close->SetAnchoredPosition({-margin, -margin});
  close->SetSizeDelta({64 * unit, 64 * unit});
  // Half of the button's 64 units, which makes it round.
  _closeButton->Owner().GetComponent<ui::Image>()->SetCornerRadius(32 * unit);
  _closeLabel->SetFontSize(46 * unit);
}

void AdOverlay::Tick(float unscaledDeltaTime) {
  if (!_onClosed) return;
  // A negative frame time counts as zero, so the countdown cannot run backwards.
  _elapsed += std::max(unscaledDeltaTime, 0.0f);
  Refresh();
  SyncEventSystem();
}

void AdOverlay::Refresh() {
  if (!_panel) return;
  const bool rewarded = _ad.kind == FullScreenKind::REWARDED;
  // An interstitial counts down to its close button, whatever its length; only a rewarded ad uses
  // the length.
  const float until = rewarded ? _ad.length : INTERSTITIAL_CLOSE_DELAY;
  const float remaining = until - _elapsed;
  const bool done = remaining <= TIME_TOLERANCE;
  // Rounds up after taking off the tolerance: 2.00005 seconds left reads "2 s", not "3 s", and 1.2
  // also reads "2 s".
  const std::string seconds = std::to_string(static_cast<int>(std::ceil(remaining - TIME_TOLERANCE))) + " s";
  if (rewarded) _countdown->SetText(done ? "Reward earned" : "Reward in " + seconds);
  else _countdown->SetText(done ? "" : "You can close this ad in " + seconds);
  // A length of zero would divide by zero, so it shows a full bar instead.
  _progress->SetFillAmount(until > 0 ? std::min(_elapsed / until, 1.0f) : 1.0f);
  _closeButton->Owner().SetActive(rewarded || done);
}

// Repeated on each Tick of a shown ad, since a scene change can add or remove another event
// system; the overlay's own then steps back or takes over.
void AdOverlay::SyncEventSystem() {
  ui::EventSystem* own = _eventSystem.Get();
  if (!own) return;
  bool otherActive = false;
  for (ui::EventSystem* system : GetEngine().FindObjectsOfType<ui::EventSystem>())
    if (system != own && system->IsActiveAndEnabled()) otherActive = true;
  // Depends on _onClosed, so callers set or clear that field before calling here.
  const bool wanted = _onClosed && !otherActive;
  if (own->Owner().ActiveSelf() != wanted) own->Owner().SetActive(wanted);
}

void AdOverlay::OnCloseClicked() {
  if (!_onClosed) return;
  // Uses the same tolerance as Refresh, so a click while "Reward earned" shows does count. For a
  // length of 5, closing at 4.2 seconds gives false and at 4.99995 gives true. An interstitial can
  // only be closed after its delay and always counts as watched.
  const bool watched =
      _ad.kind == FullScreenKind::INTERSTITIAL || _elapsed >= _ad.length - TIME_TOLERANCE;
  // The callback runs last, from a local, after the field is cleared and the panel hidden. It may
  // then show the next ad without this method hiding that ad or dropping its callback.
  std::function<void(bool)> onClosed = std::exchange(_onClosed, nullptr);
  if (_panel) _panel->Owner().SetActive(false);
  SyncEventSystem();
  onClosed(watched);
}

}  // namespace platform::ads
