/*
 * Builds the debug menu's object tree in code and registers it, with the picker's stage button,
 * under template names. The small helpers create one button, row or panel and return references to
 * its parts; BuildDebugMenu() gathers these into the Def of the DebugMenu component, which does
 * the work at run time. The picker knows its stage buttons by template name, so both registrations
 * belong together. BuildUnitParams() stands apart: DebugMenu calls it during play, once it has
 * found a soldier.
 */
#include "game/screens/debug_menu_template.h"

#include <string>

#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/army/unit.h"
#include "game/screens/debug_menu.h"
#include "game/screens/screen_sounds.h"
#include "game/screens/ui_build.h"

namespace org::vandrel::pellmoor::menus {

namespace {

namespace ui = engine::ui;
using namespace corvath::ui_build;
using engine::Vector2;

constexpr Vector2 BUTTON_SIZE{210, 78};
// Measured from one button's middle to the next: with 78 high buttons this leaves a gap of 14.
constexpr float BUTTON_PITCH = 92;
// The column's top button, from the right edge's middle: clear of the top bar and of the upgrades.
constexpr Vector2 COLUMN_TOP{-24, 300};
// The picker and the slider panel stand left of the middle, clear of the column.
constexpr float PANELS_X = -(BUTTON_SIZE.x - COLUMN_TOP.x) / 2;
constexpr engine::Color DEBUG_BUTTON{0.55f, 0.3f, 0.62f, 1};
constexpr engine::Color RESET_BUTTON{0.78f, 0.28f, 0.25f, 1};
constexpr engine::Color OVERLAY_BACK{0, 0, 0, 0.55f};
// Height of the soldier overlay above the soldier's feet, in its own (scaled) units.
constexpr float OVERLAY_HEIGHT = 2.4f;

// Anchor and pivot both sit at the middle of the right edge, so the position is the distance from
// the screen's edge to the object's own right edge: x = -24 leaves a margin of 24 at any screen
// width.
ui::RectTransform& AnchorRight(engine::GameObject& object, Vector2 position, Vector2 size) {
  auto& rect = object.AddComponent<ui::RectTransform>();
  rect.SetAnchors({1, 0.5f}, {1, 0.5f});
  rect.SetPivot({1, 0.5f});
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return rect;
}

// Adds the image to the object itself and returns it, so that a button on the same object can take
// it as its target graphic.
ui::Image& Rounded(engine::GameObject& object, engine::Color color, float radius) {
  auto& image = object.AddComponent<ui::Image>();
  image.SetColor(color);
  image.SetCornerRadius(radius);
  return image;
}

// Refers to components owned by the button's objects, so it is meant for use while the tree is
// being built and not for keeping.
struct SmallButton {
  ui::Button& button;
  ui::Text& label;
};

// Makes the button at place `index` of the column, counted from 0 at the top: index 4 stands at y
// = 300 - 4 × 92 = -68. The label starts empty and is handed back, since the caller decides what
// fills it.
SmallButton MakeSmallButton(engine::GameObject& column, const char* name, int index, engine::Color color) {
  engine::GameObject& object = column.CreateChild(name);
  AnchorRight(object, {COLUMN_TOP.x, COLUMN_TOP.y - BUTTON_PITCH * static_cast<float>(index)}, BUTTON_SIZE);
  auto& button = object.AddComponent<ui::Button>();
  button.SetTargetGraphic(&Rounded(object, color, 24));
  corvath::screen_sounds::AddClickSound(object);
  return {button, Label(object, "Label", "", {0, 0}, BUTTON_SIZE - Vector2{16, 8}, 36)};
}

// For buttons whose label is a fixed text from the language files. The stage button does without
// it, because DebugMenu::Start() writes the stage number into its label.
ui::Button& MakeKeyedButton(engine::GameObject& column, const char* name, int index, const char* key,
                            engine::Color color = DEBUG_BUTTON) {
  SmallButton made = MakeSmallButton(column, name, index, color);
  Localize(made.label, key);
  return made.button;
}

// Nests panel, viewport and content: the viewport clips and scrolls, the content carries the
// cells. The viewport is 40 smaller than the panel both ways, which leaves a rim of 20 on each
// side.
DebugSelectStageView& BuildStagePicker(engine::GameObject& root) {
  engine::GameObject& panel = root.CreateChild("StagePicker");
  const float width = DebugSelectStageView::CONTENT_WIDTH;
  Place(panel, {PANELS_X, 40}, {width + 40, 1060});
  Rounded(panel, PANEL, 36);

  engine::GameObject& viewport = panel.CreateChild("Scroll");
  auto& window = Place(viewport, {0, 0}, {width, 1020});
  viewport.AddComponent<ui::Image>().SetColor(STRIP);
  // Clips the content to the viewport; without it, cells scrolled out of the window would show
  // beyond the panel.
  viewport.AddComponent<ui::RectMask>();
  engine::GameObject& contentObject = viewport.CreateChild("Content");
  auto& content = contentObject.AddComponent<ui::RectTransform>();
  // Anchored along the viewport's top edge with the pivot at the top, so the content takes the
  // viewport's width and any height it gets extends downwards from the first row.
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  // Zero here means exactly the viewport's width and, as both anchors share one y, no height yet.
  content.SetSizeDelta({0, 0});
  auto& scroll = viewport.AddComponent<ui::ScrollView>();
  scroll.SetViewport(&window);
  scroll.SetContent(&content);
  scroll.SetHorizontal(false);
  // Added after the scroll view, because its Def needs a pointer to it. The cells are named by
  // template, so that template must be registered before they can be built.
  return panel.AddComponent<DebugSelectStageView>(framework::scene::BaseScrollView::Def{
      .cellPrefab = DEBUG_STAGE_BUTTON_TEMPLATE,
      .cellSize = {DebugSelectStageView::CELL_WIDTH, DebugSelectStageView::CELL_HEIGHT},
      .scrollRect = &scroll});
}

// Lays out one caption and one slider bar in a 780 wide row. The caption spans -380 to -20 and the
// bar -10 to 390, so they stay 10 apart and the bar ends at the row's right edge.
ValueSlider& MakeSliderRow(engine::GameObject& panel, const char* name, float y, const char* key) {
  engine::GameObject& row = panel.CreateChild(name);
  Place(row, {0, y}, {780, 120});
  auto& caption = Label(row, "Caption", "", {-200, 0}, {360, 100}, 42);
  caption.SetAlignment(ui::TextAlignment::MIDDLE_LEFT);
  Localize(caption, key);
  engine::GameObject& bar = row.CreateChild("Slider");
  Place(bar, {190, 0}, {400, 100});
  Rounded(bar, TILE, 24);
  ui::Text& value = Label(bar, "Value", "", {0, 0}, {380, 90}, 48, GOLD);
  return bar.AddComponent<ValueSlider>(ValueSlider::Def{.text = &value});
}

// Three rows of height 120 stand 150 apart, which leaves 30 between them; together they reach from
// -210 to 210 inside a panel that spans -260 to 260.
DebugPanelParams& BuildParamsPanel(engine::GameObject& root) {
  engine::GameObject& panel = root.CreateChild("ParamsPanel");
  Place(panel, {PANELS_X, 40}, {840, 520});
  Rounded(panel, PANEL, 36);
  ValueSlider& health = MakeSliderRow(panel, "StartHealth", 150, debug_keys::START_HEALTH);
  ValueSlider& damage = MakeSliderRow(panel, "StartDamage", 0, debug_keys::START_DAMAGE);
  ValueSlider& reload = MakeSliderRow(panel, "StartReload", -150, debug_keys::START_RELOAD);
  return panel.AddComponent<DebugPanelParams>(DebugPanelParams::Def{
      .sliderPlayerStartHealth = &health, .sliderPlayerStartDamage = &damage, .sliderPlayerStartReload = &reload});
}

void BuildDebugMenu(engine::GameObject& root) {
  // See-through but for its parts, as the main menu: taps elsewhere reach the army.
  Stretch(root);
  // A container of its own for the soldier overlay's panel, handed to DebugMenu as
  // unitParamsParent. It stays empty until DebugMenu::Update() finds a soldier.
  engine::GameObject& overlays = root.CreateChild("UnitParams");
  Stretch(overlays);
  engine::GameObject& column = root.CreateChild("Buttons");
  Stretch(column);
  SmallButton stage = MakeSmallButton(column, "StageButton", 0, DEBUG_BUTTON);
  ui::Button& level = MakeKeyedButton(column, "LevelButton", 1, debug_keys::LEVEL);
  ui::Button& location = MakeKeyedButton(column, "LocationButton", 2, debug_keys::LOCATION);
  ui::Button& params = MakeKeyedButton(column, "ParamsButton", 3, debug_keys::PARAMS);
  ui::Button& reset = MakeKeyedButton(column, "ResetButton", 4, debug_keys::RESET, RESET_BUTTON);
  DebugSelectStageView& picker = BuildStagePicker(root);
  DebugPanelParams& sliders = BuildParamsPanel(root);
  // Comes last, since the Def points at parts that must exist by now. The picker and the sliders
  // are still active at this point; DebugMenu::Start() hides them.
  root.AddComponent<DebugMenu>(DebugMenu::Def{.stageButton = &stage.button,
                                              .stageText = &stage.label,
                                              .levelButton = &level,
                                              .resetButton = &reset,
                                              .paramsButton = &params,
                                              .locationButton = &location,
                                              .selectLevelView = &picker,
                                              .selectParamsView = &sliders,
                                              .unitParamsParent = &overlays});
}

// Builds one cell of the stage picker on the template's root. No size is set here; the picker is
// given the cell size in its own Def.
void BuildStageButton(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  auto& button = root.AddComponent<ui::Button>();
  button.SetTargetGraphic(&Rounded(root, TILE, 24));
  corvath::screen_sounds::AddClickSound(root);
  ui::Text& label = Label(root, "Label", "", {0, 0}, {130, 120}, 56, GOLD);
  root.AddComponent<DebugStageButton>(DebugStageButton::Def{.button = &button, .label = &label});
}

}  // namespace

void RegisterDebugMenuTemplates(engine::Templates& templates) {
  templates.Register(DEBUG_MENU_TEMPLATE, BuildDebugMenu);
  templates.Register(DEBUG_STAGE_BUTTON_TEMPLATE, BuildStageButton);
}

framework::template_::game::menus::MenuTemplate DebugMenuLinkMenu() {
  return framework::template_::game::menus::MenuTemplate::Of<DebugMenu>(DEBUG_MENU_TEMPLATE);
}

// Splits the overlay in two: a panel with the labels on the screen, and a node on the soldier that
// carries the component. The component receives the panel's rectangle along with both value
// labels, which links the two halves.
DebugUserParamsCanvas* BuildUnitParams(Unit& unit, engine::GameObject& screenParent) {
  engine::GameObject& panel = screenParent.CreateChild("DebugUserParams");
  auto& rect = panel.AddComponent<ui::RectTransform>();
  // The pivot is at the middle of the bottom edge, so the panel stands on the point it is placed
  // at and extends upwards from it.
  rect.SetPivot({0.5f, 0});
  rect.SetSizeDelta({300, 120});
  panel.AddComponent<ui::Image>().SetColor(OVERLAY_BACK);
  // Lets taps through the panel's backing, which would otherwise catch them over the soldier.
  panel.GetComponent<ui::Image>()->SetRaycastTarget(false);
  // Makes a caption and its value label, and returns the value because the caption does not change
  // with the soldier's numbers. Their middles are 145 apart and their half widths are 75 and 70,
  // so they meet without overlapping.
  auto row = [&panel](const char* name, float y, const char* key) -> ui::Text& {
    ui::Text& caption = Label(panel, std::string(name) + "Caption", "", {-70, y}, {150, 50}, 32);
    Localize(caption, key);
    return Label(panel, name, "", {75, y}, {140, 50}, 34, GOLD);
  };
  ui::Text& damage = row("Damage", 28, debug_keys::DAMAGE);
  ui::Text& reload = row("Reload", -28, debug_keys::RELOAD);

  // As a child of the soldier the node moves and scales with it: at a scale of 1.5 the local
  // height of 2.4 becomes 3.6 above the feet.
  engine::GameObject& node = unit.Owner().CreateChild("DebugUserParamsCanvas");
  node.GetTransform().SetLocalPosition({0, OVERLAY_HEIGHT, 0});
  return &node.AddComponent<DebugUserParamsCanvas>(
      DebugUserParamsCanvas::Def{.damageText = &damage, .reloadText = &reload, .panel = &rect});
}

}  // namespace org::vandrel::pellmoor::menus
