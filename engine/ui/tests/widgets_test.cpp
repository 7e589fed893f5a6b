// Buttons, toggles, opacity groups and image fills.

#include "engine/ui/button.h"
#include "engine/ui/opacity_group.h"
#include "engine/ui/tests/ui_fixture.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine::ui {
namespace {

using testing::Journal;
using testing::Recorder;
using testing::UiFixture;

// A button (pixels 100..300 by 100..200) inside a group, over a background that records taps.
class WidgetsTest : public UiFixture {
 protected:
  // Each element is the child of the one before, so a tap the button does not take could climb to
  // the background and show up in the journal.
  WidgetsTest() {
    GameObject& background = Element(root, "Background", {0, 0, 1000, 500}).Owner();
    background.AddComponent<Recorder>(journal, "background");
    GameObject& groupObject = Element(background, "Group", {0, 0, 1000, 500}).Owner();
    group = &groupObject.AddComponent<OpacityGroup>();
    GameObject& buttonObject = Element(groupObject, "Button", {100, 100, 200, 100}).Owner();
    button = &buttonObject.AddComponent<Button>();
    button->OnClick().Subscribe([this] { ++clicks; });
    // The label covers the whole button and has an image of its own, so a tap meets the label
    // first and has to climb to the button.
    label = &Element(buttonObject, "Label", {0, 0, 200, 100}).Owner().AddComponent<Text>();
  }

  UiRoot& root = MakeRoot();
  Journal journal;
  OpacityGroup* group = nullptr;
  Button* button = nullptr;
  Text* label = nullptr;
  int clicks = 0;
};

TEST_F(WidgetsTest, ButtonClicksThroughItsLabel) {
  Tap({150, 150});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(journal.empty()) << "the button took the tap";
}

// A click counts when the button is interactable and the group either is too or is disabled. A
// refused click must still stop at the button.
TEST_F(WidgetsTest, ANonInteractableButtonOrGroupSwallowsTheClick) {
  struct Case {
    const char* name;
    bool buttonInteractable, groupInteractable, groupEnabled;
    int expectedClicks;
  };
  const Case cases[] = {
      {"button switched off", false, true, true, 0},
      {"group switched off", true, false, true, 0},
      {"a disabled group does not count", true, false, false, 1},
      {"both on", true, true, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks = 0;
    button->SetInteractable(c.buttonInteractable);
    group->SetInteractable(c.groupInteractable);
    group->SetEnabled(c.groupEnabled);
    Tap({150, 150});
    EXPECT_EQ(clicks, c.expectedClicks);
    // Comes after the count is checked, so a click from code cannot disturb it; the next case
    // starts again at 0.
    EXPECT_EQ(button->Click(), c.expectedClicks == 1) << "a click from code follows the same rule";
    EXPECT_TRUE(journal.empty()) << "the click never reaches what lies below";
  }
}

TEST_F(WidgetsTest, PressedStateTintsTheTargetGraphic) {
  Image& background = *button->Owner().GetComponent<Image>();
  // Not white, so a tint written into the colour itself would be noticed below.
  background.SetColor({1, 0.5f, 0.5f, 1});
  EXPECT_EQ(button->TargetGraphic(), &background) << "the graphic on the same object by default";

  Pointer(PointerPhase::DOWN, {150, 150});
  Frame();
  EXPECT_TRUE(button->IsPressed());
  EXPECT_EQ(background.Tint(), button->Colors().pressed);
  EXPECT_EQ(background.GetColor(), (Color{1, 0.5f, 0.5f, 1})) << "the colour stays its owner's";
  Pointer(PointerPhase::UP, {150, 150});
  Frame();
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(background.Tint(), button->Colors().normal);

  group->SetInteractable(false);
  // The button picks up a change in a group above it during a frame, so its state and tint are
  // checked only after one.
  Frame();
  EXPECT_EQ(button->CurrentState(), SelectionState::DISABLED);
  EXPECT_EQ(background.Tint(), button->Colors().disabled);
  Pointer(PointerPhase::DOWN, {150, 150});
  Frame();
  EXPECT_FALSE(button->IsPressed());
}

TEST_F(WidgetsTest, GroupAlphaMultipliesDownTheTree) {
  group->SetAlpha(0.5f);
  button->Owner().AddComponent<OpacityGroup>().SetAlpha(0.5f);
  label->SetColor({1, 1, 1, 0.8f});
  label->SetTint({0.5f, 1, 1, 1});
  // Red is the colour's 1 times the tint's 0.5. Alpha is 0.8 * 1 * 0.5 * 0.5 = 0.2, with one half
  // from the outer group and one from the group on the button.
  const Color drawn = label->DrawColor();
  EXPECT_FLOAT_EQ(drawn.r, 0.5f);
  EXPECT_FLOAT_EQ(drawn.a, 0.2f);
  // A value above 1 is cut to 1, so a group cannot make what lies below it more opaque.
  group->SetAlpha(3);
  EXPECT_FLOAT_EQ(group->Alpha(), 1);
}

TEST_F(WidgetsTest, ToggleFlipsOnClickAndShowsItsCheckmark) {
  GameObject& toggleObject = Element(root, "Toggle", {600, 100, 100, 100}).Owner();
  Toggle& toggle = toggleObject.AddComponent<Toggle>();
  Image& checkmark = Element(toggleObject, "Check", {20, 20, 60, 60}).Owner().AddComponent<Image>();
  toggle.SetCheckmark(&checkmark);
  std::vector<bool> changes;
  toggle.OnValueChanged().Subscribe([&changes](bool on) { changes.push_back(on); });
  // No frame has run: setting the checkmark hides it at once, because the toggle is off.
  EXPECT_FALSE(checkmark.Owner().ActiveSelf());

  Tap({650, 150});
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_TRUE(checkmark.Owner().ActiveSelf());
  Tap({610, 110});  // on the toggle's own image, beside the checkmark
  EXPECT_FALSE(toggle.IsOn());
  EXPECT_FALSE(checkmark.Owner().ActiveSelf());

  // Turns on silently, so the next call asks for the value already held and reports nothing, and
  // the tap after that is ignored. The two changes recorded are the taps above.
  toggle.SetIsOnWithoutNotify(true);
  toggle.SetIsOn(true);
  toggle.SetInteractable(false);
  Tap({650, 150});
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));

  // The checkmark's whole object is switched off with the toggle, and this image sits on the
  // toggle's own object.
  toggle.SetCheckmark(toggleObject.GetComponent<Image>());
  EXPECT_EQ(toggle.Checkmark(), &checkmark) << "refused: it would hide the toggle itself";
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(WidgetsTest, FilledRectShowsTheFillFromItsOrigin) {
  Image& bar = *Element(root, "Bar", {0, 0, 200, 40}).Owner().GetComponent<Image>();
  struct Case {
    FillMethod method;
    FillOrigin origin;
    Rect expected;
  };
  const Case cases[] = {
      {FillMethod::HORIZONTAL, FillOrigin::LEFT, {0, 0, 50, 40}},
      {FillMethod::HORIZONTAL, FillOrigin::RIGHT, {150, 0, 50, 40}},
      {FillMethod::VERTICAL, FillOrigin::BOTTOM, {0, 0, 200, 10}},
      {FillMethod::VERTICAL, FillOrigin::TOP, {0, 30, 200, 10}},
      {FillMethod::RADIAL, FillOrigin::TOP, {0, 0, 200, 40}},
  };
  // A quarter of 200 is 50 and of 40 is 10; from the right or the top the filled part starts at
  // 200 - 50 = 150 or 40 - 10 = 30. A radial fill keeps the whole rectangle, as its cut is an
  // angle.
  bar.SetFillAmount(0.25f);
  for (const Case& c : cases) {
    bar.SetFillMethod(c.method);
    bar.SetFillOrigin(c.origin);
    EXPECT_EQ(bar.FilledRect(), c.expected);
  }
  // The bar is still on the loop's last case, radial from the top. A quarter of 360 degrees is 90,
  // and the minus sign makes it run clockwise.
  EXPECT_FLOAT_EQ(bar.RadialStartDegrees(), 90);
  EXPECT_FLOAT_EQ(bar.RadialSweepDegrees(), -90);
  bar.SetFillAmount(1.5f);
  EXPECT_FLOAT_EQ(bar.FillAmount(), 1);
}

}  // namespace
}  // namespace engine::ui
