/*
 * Builds the debug console's object tree in code and registers it as a template. BuildConsole
 * makes the root and the sliding panel, then fills them through BuildLogs, BuildTools and
 * BuildHandle, which share the small layout helpers at the top. Where a component's Def takes
 * pointers to child objects, those are created first and the component is added after them. Pages
 * and strips are laid out as a grid whose rows are counted from the top.
 */
#include "framework/debug/debug_console_template.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/opacity_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_root.h"
#include "framework/debug/debug_log_type_button.h"
#include "framework/debug/debug_right_button.h"
#include "framework/debug/debug_scroll_view.h"
#include "framework/debug/debug_toggle_group.h"
#include "framework/debug/debug_view.h"
#include "framework/debug/fps_manager.h"
#include "framework/debug/service_screenshots.h"
#include "framework/debug/test_ad_button_item.h"
#include "framework/debug/test_panel_ads.h"
#include "framework/debug/test_panel_sound_vibro.h"
#include "framework/services/ads/reward_button_view.h"

namespace org::vandrel::framework::debug {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;

// Over the game's screens and menus; the frame-time overlay is above it.
constexpr int SORT_ORDER = 30000;
constexpr float STRIP = 80;  // the header rows of both areas
// One grid row, of which Cell leaves 68 to the object. STRIP must stay at least this tall, since
// the strips place their buttons with Cell in row 0.
constexpr float ROW = 80;
constexpr float FONT = 26;
constexpr float FILTER_FONT = 20;  // "SUCCESS" fits its switch in one line
// Both areas keep clear of the panel's right edge, where a drag closes the open panel: a press
// there must reach the panel, not a button or the log's scrolling.
constexpr float EDGE = 40;

constexpr Color BACKDROP{0.05f, 0.06f, 0.09f, 0.94f};
constexpr Color AREA{1, 1, 1, 0.04f};
constexpr Color BUTTON{0.22f, 0.27f, 0.45f, 1};
constexpr Color BUTTON_OFF{0.16f, 0.17f, 0.2f, 1};
constexpr Color HANDLE{0.22f, 0.27f, 0.45f, 0.9f};
constexpr Color LOG_BADGE{0.85f, 0.1f, 0.1f, 1};
constexpr Color EXCEPTION_BADGE{0.6f, 0.15f, 0.75f, 1};
constexpr Color DIM_TEXT{0.55f, 0.57f, 0.62f, 1};

// Fills the parent less the given margins. Top 80, bottom 10 and right 40 give a size delta of
// (-40, -90) and a position of (-20, -35): the top edge ends 35 + 45 = 80 down and the left edge
// stays put. This counts on a centred pivot, which is not set here.
RectTransform& Stretch(GameObject& object, float top = 0, float bottom = 0, float right = 0) {
  auto& rect = object.AddComponent<RectTransform>();
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({-right, -(top + bottom)});
  rect.SetAnchoredPosition({-right / 2, (bottom - top) / 2});
  return rect;
}

// A strip along the top of the parent, clear of its right margin.
RectTransform& TopStrip(GameObject& object) {
  auto& rect = object.AddComponent<RectTransform>();
  rect.SetAnchors({0, 1}, {1, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({-EDGE, STRIP});
  rect.SetAnchoredPosition({-EDGE / 2, 0});
  return rect;
}

// Cell `column` of `columns` in row `row` from the top of the parent, `rows` rows tall.
RectTransform& Cell(GameObject& object, int column, int columns, float row, float rows = 1) {
  auto& rect = object.AddComponent<RectTransform>();
  rect.SetAnchors({static_cast<float>(column) / columns, 1}, {static_cast<float>(column + 1) / columns, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({-12, rows * ROW - 12});
  // Six units stay free on each side. Row 1 starts 80 down, so the object's top is at 86 and,
  // being 68 tall, it ends at 154, six short of row 2.
  rect.SetAnchoredPosition({0, -row * ROW - 6});
  return rect;
}

// Adds the text as a child that fills `parent`. It takes no raycasts, so a press goes to the
// graphic behind it, and rich text is off, so angle brackets in a text are shown as they are.
engine::ui::Text& Label(GameObject& parent, const std::string& text, Color color = Color::White(),
                        engine::ui::TextAlignment alignment = engine::ui::TextAlignment::MIDDLE_CENTER) {
  GameObject& object = parent.CreateChild("Label");
  Stretch(object);
  auto& label = object.AddComponent<engine::ui::Text>();
  label.SetText(text);
  label.SetFontSize(FONT);
  label.SetColor(color);
  label.SetAlignment(alignment);
  label.SetRichText(false);
  label.SetRaycastTarget(false);
  return label;
}

engine::ui::Button& Button(GameObject& object, const std::string& text, Color color = BUTTON) {
  auto& image = object.AddComponent<engine::ui::Image>();
  image.SetColor(color);
  image.SetCornerRadius(10);
  auto& button = object.AddComponent<engine::ui::Button>();
  button.SetTargetGraphic(&image);
  Label(object, text);
  return button;
}

engine::ui::Button& CellButton(GameObject& parent, const std::string& name, const std::string& text, int column,
                               int columns, float row) {
  GameObject& object = parent.CreateChild(name);
  Cell(object, column, columns, row);
  return Button(object, text);
}

void SectionTitle(GameObject& page, const std::string& text, float row) {
  GameObject& object = page.CreateChild("Title");
  Cell(object, 0, 1, row);
  Label(object, text, DIM_TEXT, engine::ui::TextAlignment::LOWER_LEFT);
}

// The level's colour as its lines have it; the lines' deep blue is lightened to be read on a button.
Color LevelColor(Log::LogType level) {
  if (level == Log::LogType::TEMP) return {0.45f, 0.55f, 1, 1};
  const std::string code = Log::ColorOf(level);  // "#rrggbbaa"
  // Channel n is the two hex digits from character 1 + 2n, scaled to 0..1: in "#ff8000ff" channel
  // 1 reads "80", 128 / 255, about 0.5. The code's own alpha is dropped for full opacity.
  auto channel = [&code](int at) { return static_cast<float>(std::stoi(code.substr(1 + at * 2, 2), nullptr, 16)) / 255; };
  return {channel(0), channel(1), channel(2), 1};
}

template <class T>
void Bind(engine::ui::Button& button, T& target, void (T::*method)()) {
  button.OnClick().Subscribe(engine::Action::Bind(&target, method));
}

// The log area: the level switches, clear and the clock in its strip, the list below.
test::DebugScrollView& BuildLogs(GameObject& logs, engine::ui::Text*& timeText) {
  GameObject& scroll = logs.CreateChild("Scroll");
  Stretch(scroll, STRIP, 10, EDGE);
  scroll.AddComponent<engine::ui::Image>().SetColor(AREA);
  scroll.AddComponent<engine::ui::RectMask>();
  auto& scrollView = scroll.AddComponent<engine::ui::ScrollView>();
  scrollView.SetHorizontal(false);
  GameObject& content = scroll.CreateChild("Content");
  auto& contentRect = content.AddComponent<RectTransform>();
  // Pinned to the parent's top with no height yet: DebugScrollView::FitContent sets it from the
  // lines' estimated rows after a refresh. The width is the parent's less 20, and the estimate
  // wraps lines at it.
  contentRect.SetAnchors({0, 1}, {1, 1});
  contentRect.SetPivot({0.5f, 1});
  contentRect.SetSizeDelta({-20, 0});
  auto& text = content.AddComponent<engine::ui::Text>();
  text.SetFontSize(FONT);
  text.SetAlignment(engine::ui::TextAlignment::LOWER_LEFT);
  scrollView.SetContent(&contentRect);
  auto& list = scroll.AddComponent<test::DebugScrollView>(test::DebugScrollView::Def{.debugText = &text, .scrollRect = &scrollView});

  GameObject& strip = logs.CreateChild("Strip");
  TopStrip(strip);
  // Six level switches, Clear and the clock; a new level needs one column more.
  constexpr int COLUMNS = 8;
  const Log::LogType levels[] = {Log::LogType::DEBUG, Log::LogType::ERROR, Log::LogType::SUCCESS,
                                 Log::LogType::NOT_IMPLEMENTED, Log::LogType::IDEA, Log::LogType::TEMP};
  int column = 0;
  for (const Log::LogType level : levels) {
    GameObject& object = strip.CreateChild(Log::TagOf(level));
    Cell(object, column++, COLUMNS, 0);
    auto& hit = object.AddComponent<engine::ui::Image>();
    // Invisible, but the only graphic here that takes presses: both looks and their labels decline
    // raycasts, so the switch has one press area whichever look is active.
    hit.SetColor({0, 0, 0, 0});
    object.AddComponent<engine::ui::Button>().SetTargetGraphic(&hit);
    GameObject& on = object.CreateChild("On");
    Stretch(on);
    auto& onImage = on.AddComponent<engine::ui::Image>();
    onImage.SetColor(BUTTON);
    onImage.SetCornerRadius(10);
    onImage.SetRaycastTarget(false);
    // The level's own colour, as its lines have it.
    Label(on, Log::TagOf(level), LevelColor(level)).SetFontSize(FILTER_FONT);
    GameObject& off = object.CreateChild("Off");
    Stretch(off);
    auto& offImage = off.AddComponent<engine::ui::Image>();
    offImage.SetColor(BUTTON_OFF);
    offImage.SetCornerRadius(10);
    offImage.SetRaycastTarget(false);
    Label(off, Log::TagOf(level), DIM_TEXT).SetFontSize(FILTER_FONT);
    // Goes on the object that has the Button, where its Start looks for one. The first look comes
    // from the list: TEMP is not among the types DebugScrollView starts with, so its switch starts
    // off.
    object.AddComponent<DebugLogTypeButton>(DebugLogTypeButton::Def{.logType = level, .enabledGO = &on, .disabledGO = &off});
  }
  GameObject& clear = strip.CreateChild("Clear");
  Cell(clear, column++, COLUMNS, 0);
  Bind(Button(clear, "Clear"), list, &test::DebugScrollView::ClearText);
  GameObject& clock = strip.CreateChild("Time");
  Cell(clock, column, COLUMNS, 0);
  // Handed back for DebugView to write. The text matches its format at zero and stays until the
  // first full second has passed.
  timeText = &Label(clock, "00:00");
  return list;
}

// The banner title and buttons take rows 0 and 1, rewarded videos 2 to 4, interstitials 5 and 6.
// The panel's Def takes the test buttons, so it is added after them, and the banner buttons can be
// bound only then.
GameObject& BuildAdsPage(GameObject& pages) {
  GameObject& page = pages.CreateChild("Ads");
  Stretch(page);
  SectionTitle(page, "Banner", 0);
  engine::ui::Button& show = CellButton(page, "ShowBanner", "Show banner", 0, 4, 1);
  engine::ui::Button& hide = CellButton(page, "HideBanner", "Hide banner", 1, 4, 1);
  engine::ui::Button& top = CellButton(page, "BannerToTop", "To top", 2, 4, 1);
  engine::ui::Button& bottom = CellButton(page, "BannerToBottom", "To bottom", 3, 4, 1);

  test::TestPanelAds::Def buttons;
  // Four buttons to a row: with firstRow 3, button 5 lands in column 1 of row 4. Eight reward
  // buttons fill rows 3 and 4; a ninth would land on the next title in row 5.
  auto addButtons = [&page](std::vector<test::TestAdButtonItem*>& into, test::TestAdButtonItem::Type type, int count,
                            float firstRow, const char* name) {
    for (int i = 0; i < count; ++i) {
      GameObject& object = page.CreateChild(name + std::to_string(i));
      Cell(object, i % 4, 4, firstRow + static_cast<float>(i / 4));
      Button(object, "-");
      object.AddComponent<engine::ui::OpacityGroup>();
      if (type == test::TestAdButtonItem::Type::REWARD) object.AddComponent<services::ads::RewardButtonView>();
      into.push_back(&object.AddComponent<test::TestAdButtonItem>(type));
    }
  };
  SectionTitle(page, "Rewarded videos", 2);
  addButtons(buttons.buttonsReward, test::TestAdButtonItem::Type::REWARD, TEST_REWARD_BUTTONS, 3, "Reward");
  SectionTitle(page, "Interstitials", 5);
  addButtons(buttons.buttonsInterstitial, test::TestAdButtonItem::Type::INTERSTITIAL, TEST_INTERSTITIAL_BUTTONS, 6,
             "Interstitial");
  auto& panel = page.AddComponent<test::TestPanelAds>(std::move(buttons));
  Bind(show, panel, &test::TestPanelAds::ClickShowBanner);
  Bind(hide, panel, &test::TestPanelAds::ClickHideBanner);
  Bind(top, panel, &test::TestPanelAds::ClickBannerToTop);
  Bind(bottom, panel, &test::TestPanelAds::ClickBannerToBottom);
  return page;
}

GameObject& BuildSoundPage(GameObject& pages, const std::vector<std::string>& soundIds) {
  GameObject& page = pages.CreateChild("Sound");
  Stretch(page);
  auto& panel = page.AddComponent<test::TestPanelSoundVibro>();
  using Panel = test::TestPanelSoundVibro;
  struct Entry {
    const char* name;
    void (Panel::*click)();
  };
  // Ten entries take rows 1 to 3; more than twelve would run into the title in row 4.
  const Entry vibrations[] = {
      {"Warning", &Panel::ClickVibrationWarning}, {"Failure", &Panel::ClickVibrationFailure},
      {"Success", &Panel::ClickVibrationSuccess}, {"Light", &Panel::ClickVibrationLight},
      {"Medium", &Panel::ClickVibrationMedium},   {"Heavy", &Panel::ClickVibrationHeavy},
      {"Default", &Panel::ClickVibrationDefault}, {"Vibrate", &Panel::ClickVibrationVibrate},
      {"Selection", &Panel::ClickVibrationSelection}, {"HapticsOnOff", &Panel::ClickVibroOnOff},
  };
  SectionTitle(page, "Vibration", 0);
  int i = 0;
  for (const Entry& entry : vibrations) {
    // Object names are paths' parts: the switch's label has a slash its name cannot.
    const std::string label = entry.click == &Panel::ClickVibroOnOff ? "Haptics on/off" : entry.name;
    Bind(CellButton(page, entry.name, label, i % 4, 4, 1 + static_cast<float>(i / 4)), panel, entry.click);
    ++i;
  }
  SectionTitle(page, "Sounds", 4);
  i = 0;
  // ClickSound takes an id, which the Bind helper cannot pass, so the action is a lambda. It asks
  // the Handle for the panel at the press, doing nothing if none comes back, and it copies `id`
  // because the loop's reference is gone by then.
  const engine::Handle<Panel> target(&panel);
  for (const std::string& id : soundIds) {
    engine::ui::Button& button = CellButton(page, "Sound_" + id, id, i % 4, 4, 5 + static_cast<float>(i / 4));
    button.OnClick().Subscribe(engine::Action([target, id] {
      if (Panel* live = target.Get()) live->ClickSound(id);
    }));
    ++i;
  }
  return page;
}

// The tool area: a toggle per page in its strip, the pages below.
void BuildTools(GameObject& tools, const DebugConsoleContent& content) {
  GameObject& pages = tools.CreateChild("Pages");
  Stretch(pages, STRIP, 0, EDGE);
  test::DebugToggleGroup::Def group;
  // Page i belongs to toggle i, so this order must match `names`. If the counts differ,
  // DebugToggleGroup logs an error and leaves the pages as they are.
  group.panels = {&BuildAdsPage(pages), &BuildSoundPage(pages, content.soundIds)};
  GameObject& strip = tools.CreateChild("Strip");
  TopStrip(strip);
  const char* names[] = {"Ads", "Sound and vibration"};
  for (int i = 0; i < 2; ++i) {
    GameObject& object = strip.CreateChild(names[i]);
    Cell(object, i, 2, 0);
    auto& image = object.AddComponent<engine::ui::Image>();
    image.SetColor(BUTTON_OFF);
    image.SetCornerRadius(10);
    auto& toggle = object.AddComponent<engine::ui::Toggle>();
    toggle.SetTargetGraphic(&image);
    GameObject& mark = object.CreateChild("On");
    Stretch(mark);
    auto& markImage = mark.AddComponent<engine::ui::Image>();
    markImage.SetColor(BUTTON);
    markImage.SetCornerRadius(10);
    markImage.SetRaycastTarget(false);
    toggle.SetCheckmark(&markImage);
    // Only the first toggle starts on. Nothing needs telling yet: the group reads the states in
    // its Start and shows the matching page.
    toggle.SetIsOnWithoutNotify(i == 0);
    Label(object, names[i]);
    group.toggles.push_back(&toggle);
  }
  tools.AddComponent<test::DebugToggleGroup>(std::move(group));
}

// The handle: a tab past the panel's right edge, with the two counters' badges.
test::DebugRightButton& BuildHandle(GameObject& panel) {
  // A child of the panel and not of MainView, so it stays visible while DebugView hides the main
  // view.
  GameObject& handle = panel.CreateChild("Handle");
  auto& rect = handle.AddComponent<RectTransform>();
  // Low on the left edge: below the game's bonus column, above its upgrade buttons.
  rect.SetAnchors({1, 0.35f}, {1, 0.35f});
  // The handle's left edge lies on the panel's right edge. With the panel closed at minus its
  // width, that is the left edge of the screen, and the handle is what remains in sight.
  rect.SetPivot({0, 0.5f});
  rect.SetSizeDelta({56, 170});
  auto& image = handle.AddComponent<engine::ui::Image>();
  image.SetColor(HANDLE);
  image.SetCornerRadius(12);
  Label(handle, ">", Color::White()).SetFontSize(40);
  // Makes one badge and hands its label back through `text`. At y 50 and -50, each 44 tall, the
  // two leave a gap of 56. The "0" is not meant to be seen: DebugRightButton::Start hides a badge
  // whose count is zero.
  auto badge = [&handle](const char* name, Color color, float y, engine::ui::Text*& text) -> GameObject& {
    GameObject& object = handle.CreateChild(name);
    auto& badgeRect = object.AddComponent<RectTransform>();
    badgeRect.SetAnchors({1, 0.5f}, {1, 0.5f});
    badgeRect.SetPivot({0, 0.5f});
    badgeRect.SetSizeDelta({64, 44});
    badgeRect.SetAnchoredPosition({4, y});
    auto& badgeImage = object.AddComponent<engine::ui::Image>();
    badgeImage.SetColor(color);
    badgeImage.SetCornerRadius(22);
    text = &Label(object, "0");
    return object;
  };
  test::DebugRightButton::Def def;
  def.logErrorBg = &badge("LogErrors", LOG_BADGE, 50, def.logErrorText);
  def.exceptionErrorBg = &badge("Exceptions", EXCEPTION_BADGE, -50, def.exceptionErrorText);
  return handle.AddComponent<test::DebugRightButton>(def);
}

// DebugView finds the UiRoot through the panel's RectTransform when it wakes and sets its scaling,
// so both are in place before DebugView is added.
void BuildConsole(GameObject& root, const DebugConsoleContent& content) {
  root.AddComponent<engine::ui::UiRoot>().SetSortOrder(SORT_ORDER);
  GameObject& panel = root.CreateChild("Panel");
  Stretch(panel);
  GameObject& mainView = panel.CreateChild("MainView");
  Stretch(mainView);
  mainView.AddComponent<engine::ui::Image>().SetColor(BACKDROP);
  GameObject& logs = mainView.CreateChild("Logs");
  auto& logsRect = logs.AddComponent<RectTransform>();
  GameObject& tools = mainView.CreateChild("Tools");
  auto& toolsRect = tools.AddComponent<RectTransform>();
  engine::ui::Text* timeText = nullptr;
  BuildLogs(logs, timeText);
  BuildTools(tools, content);
  BuildHandle(panel);
  panel.AddComponent<test::DebugView>(
      test::DebugView::Def{.mainView = &mainView, .rtLogs = &logsRect, .rtButtons = &toolsRect, .timeText = timeText});

  // Outside the panel, so it neither slides nor hides with it.
  root.CreateChild("FPSManager").AddComponent<FPSManager>();
  root.AddComponent<ServiceScreenshots>();
}

}  // namespace

void RegisterDebugConsoleTemplate(engine::Templates& templates, DebugConsoleContent content) {
  // The lambda holds the content through a shared pointer, so the content lives as long as the
  // template's function does, and copying the function does not copy the sound list.
  auto shared = std::make_shared<const DebugConsoleContent>(std::move(content));
  templates.Register(DEBUG_CONSOLE_TEMPLATE, [shared](GameObject& root) { BuildConsole(root, *shared); });
}

}  // namespace org::vandrel::framework::debug
