/*
 * Drives a WebInput with mouse, touch and key calls as a page would make them, then reads back
 * what reached the fixture engine's Input. The pointer tests compare the whole event list in
 * order, so a call that should be dropped would show up as an extra entry. Expected positions
 * follow from PHONE's scale of 2 and the flipped y axis: CSS (10, 20) becomes (20, 600 - 40) =
 * (20, 560).
 */
#include "engine/web/web_input.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/tests/engine_fixture.h"

namespace engine::web {
namespace {

// A phone's canvas: 400 × 300 CSS pixels drawn at twice that.
constexpr Surface PHONE{.cssWidth = 400, .cssHeight = 300, .pixelWidth = 800, .pixelHeight = 600};

class WebInputTest : public engine::testing::EngineFixture {
 protected:
  std::vector<PointerInput> Pointers() const { return engine.GetInput().PointerEvents(); }
  // Holds a reference to the fixture's input; the base class is built first, so `engine` exists
  // when this initializer runs.
  WebInput web{engine.GetInput()};
};

TEST_F(WebInputTest, MouseDragsOfTheMainButtonBecomePointersInPixelsFromTheBottomLeft) {
  web.Mouse(PointerPhase::MOVE, 0, 5, 5, PHONE);  // hovering
  web.Mouse(PointerPhase::DOWN, 2, 5, 5, PHONE);  // another button
  web.Mouse(PointerPhase::DOWN, 0, 10, 20, PHONE);
  web.Mouse(PointerPhase::MOVE, 0, 30, 20, PHONE);
  web.Mouse(PointerPhase::UP, 0, 40, 280, PHONE);
  web.Mouse(PointerPhase::UP, 0, 40, 280, PHONE);  // not down any more
  const std::vector<PointerInput> got = Pointers();
  // Six calls leave three events: the hover, the other button and the second release are dropped.
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].phase, PointerPhase::DOWN);
  EXPECT_EQ(got[0].position, (Vector2{20, 560}));
  EXPECT_EQ(got[1].position, (Vector2{60, 560}));
  EXPECT_EQ(got[2].phase, PointerPhase::UP);
  EXPECT_EQ(got[2].position, (Vector2{80, 40}));
  for (const PointerInput& p : got) EXPECT_EQ(p.pointerId, MOUSE_POINTER_ID);
}

TEST_F(WebInputTest, SeveralFingersEachTakeTheLowestFreeIdAndACancelClicksNothing) {
  web.Touch(TouchPhase::START, 17, 100, 75, PHONE);
  web.Touch(TouchPhase::START, 42, 200, 150, PHONE);
  web.Touch(TouchPhase::MOVE, 42, 210, 150, PHONE);
  web.Touch(TouchPhase::END, 17, 100, 75, PHONE);
  // Finger 17 has lifted while 42 still holds id 1, so this one takes id 0, not 2.
  web.Touch(TouchPhase::START, 99, 400, 300, PHONE);
  web.Touch(TouchPhase::MOVE, 5, 0, 0, PHONE);  // never started
  web.Touch(TouchPhase::CANCEL, 42, 210, 150, PHONE);
  const std::vector<PointerInput> got = Pointers();
  ASSERT_EQ(got.size(), 6u);
  EXPECT_EQ(got[0].pointerId, 0);
  EXPECT_EQ(got[0].position, (Vector2{200, 450}));
  EXPECT_EQ(got[1].pointerId, 1);
  EXPECT_EQ(got[2].position, (Vector2{420, 300}));
  EXPECT_EQ(got[3].phase, PointerPhase::UP);
  EXPECT_EQ(got[4].pointerId, 0) << "the first finger's id is free again";
  EXPECT_EQ(got[4].position, (Vector2{800, 0}));
  EXPECT_EQ(got[5].phase, PointerPhase::UP);
  EXPECT_EQ(got[5].pointerId, 1);
  EXPECT_LT(got[5].position.x, 0) << "outside the surface";
}

TEST_F(WebInputTest, KeysByCodeHoldAndPressOnceAndOthersAreIgnored) {
  Input& input = engine.GetInput();
  web.Key("ArrowRight", true, false);
  // This code has no entry in KeyOfCode's table, so nothing is set.
  web.Key("KeyQ", true, false);
  EXPECT_TRUE(input.GetKey(Key::RIGHT));
  EXPECT_TRUE(input.GetKeyDown(Key::RIGHT));
  // Ends the first press's frame; without this the check below would still see that press and
  // prove nothing about the repeat.
  input.EndFrame();
  web.Key("ArrowRight", true, true);
  EXPECT_FALSE(input.GetKeyDown(Key::RIGHT)) << "a repeat is not a new press";
  web.Key("ArrowRight", false, false);
  EXPECT_FALSE(input.GetKey(Key::RIGHT));
  EXPECT_EQ(KeyOfCode("Enter"), Key::RETURN);
  EXPECT_EQ(KeyOfCode("Equal"), Key::EQUALS);
  EXPECT_EQ(KeyOfCode(""), std::nullopt);
}

}  // namespace
}  // namespace engine::web
