// Routing pointer input: hit tests, bubbling, click versus drag, several pointers.

#include <stdexcept>

#include "engine/ui/opacity_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/tests/ui_fixture.h"

namespace engine::ui {
namespace {

using testing::Journal;
using testing::Recorder;
using testing::UiFixture;

// Leaves out the drag types, so drags pass by a recorder with this mask to handlers further up.
PointerEventMask Taps() { return PointerEventMask(PointerEventType::DOWN, PointerEventType::UP, PointerEventType::CLICK); }
PointerEventMask Drags() {
  return PointerEventMask(PointerEventType::BEGIN_DRAG, PointerEventType::DRAG, PointerEventType::END_DRAG);
}

// A screen-wide background, a panel on it with two overlapping cards (the later one on top), and
// a badge inside the first card.
class EventSystemTest : public UiFixture {
 protected:
  // Each rectangle is given from its parent's lower-left corner, so the panel covers pixels
  // 100..500 by 100..400 and the badge starts at 100 + 0 + 10 = 110.
  EventSystemTest() {
    background = &Element(root, "Background", {0, 0, 1000, 500}).Owner();
    panel = &Element(*background, "Panel", {100, 100, 400, 300}).Owner();
    first = &Element(*panel, "First", {0, 0, 200, 200}).Owner();  // pixels 100..300 by 100..300
    second = &Element(*panel, "Second", {150, 0, 200, 200}).Owner();  // pixels 250..450
    badge = &Element(*first, "Badge", {10, 10, 50, 50}).Owner();  // pixels 110..160
  }

  // Initialised before the constructor's body runs, which hangs the elements under it.
  UiRoot& root = MakeRoot();
  GameObject* background = nullptr;
  GameObject* panel = nullptr;
  GameObject* first = nullptr;
  GameObject* second = nullptr;
  GameObject* badge = nullptr;
  Journal journal;
};

TEST_F(EventSystemTest, HitsTheTopmostElementThatTakesThePointer) {
  // x 280 lies in the strip 250..300 that both cards cover.
  EXPECT_EQ(eventSystem->Raycast({280, 200}), second) << "the later sibling is drawn over the earlier";
  EXPECT_EQ(eventSystem->Raycast({120, 120}), badge) << "a child is drawn over its parent";
  // Above the cards, which end at y 300, but still on the panel, which ends at 400.
  EXPECT_EQ(eventSystem->Raycast({200, 350}), panel);
  EXPECT_EQ(eventSystem->Raycast({900, 450}), background);
  EXPECT_EQ(eventSystem->Raycast({1200, 450}), nullptr) << "off screen";

  // The second card stays out of the hit tests from here on, so the later checks see what lies
  // under it.
  second->GetComponent<Image>()->SetRaycastTarget(false);
  EXPECT_EQ(eventSystem->Raycast({280, 200}), first) << "not a raycast target";
  first->SetActive(false);
  EXPECT_EQ(eventSystem->Raycast({280, 200}), panel) << "inactive, with its children";
  first->SetActive(true);
  OpacityGroup& group = first->AddComponent<OpacityGroup>();
  group.SetBlocksPointer(false);
  EXPECT_EQ(eventSystem->Raycast({120, 120}), panel) << "a group that lets the pointer through, with its children";
  group.SetEnabled(false);
  EXPECT_EQ(eventSystem->Raycast({120, 120}), badge) << "a disabled group counts for nothing";

  // A mask on the first card cuts off the part of a child that sticks out of it.
  RectTransform& overhang = Element(*first, "Overhang", {150, 150, 100, 100});  // pixels 250..350
  // The card ends at 300 on both axes, so the mask leaves 250..300 of the overhang. (260, 260) is
  // in that part; (320, 320) is on the overhang but cut off, so the panel is hit.
  first->AddComponent<RectMask>();
  EXPECT_EQ(eventSystem->Raycast({260, 260}), &overhang.Owner());
  EXPECT_EQ(eventSystem->Raycast({320, 320}), panel);
}

TEST_F(EventSystemTest, RootsAreHitInSortOrder) {
  // The cover fills the whole screen, so the root order alone decides between it and the badge.
  UiRoot& overlay = MakeRoot("Overlay", -1);
  GameObject& cover = Element(overlay, "Cover", {0, 0, 1000, 500}).Owner();
  EXPECT_EQ(eventSystem->Raycast({120, 120}), badge) << "a lower sort order is drawn below";
  overlay.SetSortOrder(1);
  EXPECT_EQ(eventSystem->Raycast({120, 120}), &cover);
  overlay.SetSortOrder(0);
  EXPECT_EQ(eventSystem->Raycast({120, 120}), &cover) << "equal orders: the later root is on top";
  overlay.SetEnabled(false);
  EXPECT_EQ(eventSystem->Raycast({120, 120}), badge);
}

TEST_F(EventSystemTest, EventsBubbleUpToTheFirstHandlerOfTheirType) {
  // The badge has no handler: the first card's takes everything.
  first->AddComponent<Recorder>(journal, "first");
  Tap({120, 120});
  EXPECT_EQ(journal, (Journal{"first.Down", "first.Up", "first.Click"}));

  // Now the badge takes clicks only; down and up still go on to the card.
  journal.clear();
  // Each event type looks for its handler separately, so one tap can be shared between two
  // objects.
  badge->AddComponent<Recorder>(journal, "badge", PointerEventMask(PointerEventType::CLICK));
  Tap({120, 120});
  EXPECT_EQ(journal, (Journal{"first.Down", "first.Up", "badge.Click"}));

  // Every handler of that type on the object gets the event; a disabled one does not.
  journal.clear();
  first->AddComponent<Recorder>(journal, "first2", Taps());
  // With the badge's recorder off, the click bubbles on to the card, where both recorders hear it
  // in the order they were added.
  badge->GetComponent<Recorder>()->SetEnabled(false);
  Tap({120, 120});
  EXPECT_EQ(journal, (Journal{"first.Down", "first2.Down", "first.Up", "first2.Up", "first.Click", "first2.Click"}));
}

TEST_F(EventSystemTest, UpGoesToThePressedElementAndClicksOnlyOverIt) {
  // The presses at (120, 120) land on the badge, which has no handler here, and bubble to the
  // first card.
  first->AddComponent<Recorder>(journal, "first", Taps());
  second->AddComponent<Recorder>(journal, "second", Taps());

  // Released over the other card: the pressed one hears the up, nobody clicks.
  Pointer(PointerPhase::DOWN, {120, 120});
  // x 400 is past the first card's edge at 300, so only the second card is under the pointer. It
  // hears nothing, as the press was not its own.
  Pointer(PointerPhase::MOVE, {400, 150});
  Pointer(PointerPhase::UP, {400, 150});
  Frame();
  EXPECT_EQ(journal, (Journal{"first.Down", "first.Up"}));

  // Without a drag handler, wandering far and coming back still clicks.
  journal.clear();
  Pointer(PointerPhase::DOWN, {120, 120});
  // 280 pixels is far past the drag threshold, but the Taps() mask leaves nobody to take a drag,
  // so the click survives.
  Pointer(PointerPhase::MOVE, {400, 150});
  Pointer(PointerPhase::MOVE, {130, 130});
  Pointer(PointerPhase::UP, {130, 130});
  Frame();
  EXPECT_EQ(journal, (Journal{"first.Down", "first.Up", "first.Click"}));
}

TEST_F(EventSystemTest, ADragPastTheThresholdReplacesTheClick) {
  first->AddComponent<Recorder>(journal, "first");
  Pointer(PointerPhase::DOWN, {150, 150});
  Pointer(PointerPhase::MOVE, {158, 150});  // within 10 pixels: not yet a drag
  Frame();
  EXPECT_EQ(journal, (Journal{"first.Down"}));
  EXPECT_FALSE(eventSystem->Pointer(0)->dragging);

  // 25 pixels from the press: this one move sends both BeginDrag and the first Drag.
  Pointer(PointerPhase::MOVE, {175, 150});
  Pointer(PointerPhase::MOVE, {175, 150});  // no movement: no drag event
  Pointer(PointerPhase::MOVE, {190, 160});
  Frame();
  ASSERT_NE(eventSystem->Pointer(0), nullptr);
  EXPECT_TRUE(eventSystem->Pointer(0)->dragging);
  // The delta counts from the previous move, (190 - 175, 160 - 150), not from the press, which
  // would give (40, 10).
  EXPECT_EQ(eventSystem->Pointer(0)->delta, (Vector2{15, 10}));
  EXPECT_EQ(eventSystem->Pointer(0)->pressPosition, (Vector2{150, 150}));

  Pointer(PointerPhase::UP, {190, 160});
  Frame();
  // The up comes before the end of the drag, and no click follows.
  EXPECT_EQ(journal, (Journal{"first.Down", "first.BeginDrag", "first.Drag", "first.Drag", "first.Up", "first.EndDrag"}));
  EXPECT_EQ(eventSystem->Pointer(0), nullptr);
}

TEST_F(EventSystemTest, ADragTakenAboveReleasesThePressedElement) {
  badge->AddComponent<Recorder>(journal, "badge", Taps());
  panel->AddComponent<Recorder>(journal, "panel", Drags());
  // The badge takes the press and the panel the drag. Once the drag begins the badge gets its up
  // early, before the first Drag, and so neither a second up nor a click at the release.
  Drag({120, 120}, {120, 200});
  EXPECT_EQ(journal, (Journal{"badge.Down", "panel.BeginDrag", "badge.Up", "panel.Drag", "panel.Drag",
                              "panel.Drag", "panel.Drag", "panel.EndDrag"}));
}

TEST_F(EventSystemTest, PointersAreTrackedApartByTheirIds) {
  first->AddComponent<Recorder>(journal, "first", Taps());
  second->AddComponent<Recorder>(journal, "second", Taps());
  // At y 200 the pointer is above the badge, which ends at 160, so the first card itself is hit.
  Pointer(PointerPhase::DOWN, {120, 200}, 0);
  Pointer(PointerPhase::DOWN, {400, 200}, 1);
  Pointer(PointerPhase::UP, {400, 200}, 1);
  Frame();
  Pointer(PointerPhase::MOVE, {400, 200}, 1);  // a pointer that is not down is only hovering
  // Pointer 1 was already released in the frame before, so this second up reaches nobody, while
  // pointer 0's press is still held and ends in a click.
  Pointer(PointerPhase::UP, {400, 200}, 1);
  Pointer(PointerPhase::UP, {130, 200}, 0);
  Frame();
  EXPECT_EQ(journal, (Journal{"first.Down", "second.Down", "second.Up", "second.Click", "first.Up", "first.Click"}));
}

class Thrower : public PointerHandler {
 public:
  // Stands in for a broken handler; the test looks for this text in the logged error.
  void OnPointerDown(const PointerEventData&) override { throw std::runtime_error("handler failed"); }
};

TEST_F(EventSystemTest, AFailingOrVanishingHandlerDoesNotStopTheRouting) {
  first->AddComponent<Thrower>();
  second->AddComponent<Recorder>(journal, "second", Taps());
  Pointer(PointerPhase::DOWN, {120, 200}, 0);
  // Handled in the same frame after the failing press, so it shows that the exception did not cut
  // the routing short.
  Pointer(PointerPhase::DOWN, {400, 200}, 1);
  Frame();
  // An ASSERT, because the next line reads errors[0].
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("handler failed"), std::string::npos);

  // The card goes away while pointer 1 still holds it; the frame lets the removal take effect
  // before the up arrives.
  second->Destroy();
  Frame();
  Pointer(PointerPhase::UP, {400, 200}, 1);
  Pointer(PointerPhase::UP, {120, 200}, 0);
  Frame();
  EXPECT_EQ(journal, (Journal{"second.Down"}));
}

TEST_F(EventSystemTest, SwitchingTheSystemOffEndsEveryGesture) {
  first->AddComponent<Recorder>(journal, "first");
  Pointer(PointerPhase::DOWN, {150, 150});
  Pointer(PointerPhase::MOVE, {200, 150});
  Frame();
  // The up and the end of the drag are sent within this call, without waiting for a frame, and no
  // click is made.
  eventSystem->SetEnabled(false);
  EXPECT_EQ(journal, (Journal{"first.Down", "first.BeginDrag", "first.Drag", "first.Up", "first.EndDrag"}));
  Pointer(PointerPhase::UP, {200, 150});
  Frame();
  // Still the five entries from above: the real release adds no second up.
  EXPECT_EQ(journal.size(), 5u);
}

TEST_F(EventSystemTest, OnlyOneEventSystemRoutes) {
  scene.CreateObject("Second").AddComponent<EventSystem>();
  EXPECT_EQ(warnings.size(), 1u);
  first->AddComponent<Recorder>(journal, "first", Taps());
  Tap({150, 150});
  // If both systems routed, each entry would appear twice.
  EXPECT_EQ(journal, (Journal{"first.Down", "first.Up", "first.Click"}));
}

}  // namespace
}  // namespace engine::ui
