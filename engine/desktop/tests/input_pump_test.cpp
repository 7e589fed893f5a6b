/*
 * Feeds hand-built SDL events to an InputPump and checks what arrives in the engine's Input,
 * without opening a window. The fixture supplies the engine and a fixed surface, small helpers
 * build the events, and each test sends a sequence before reading back pointer events, keys or the
 * horizontal axis.
 */
#include <gtest/gtest.h>

#define SDL_MAIN_HANDLED
#include <SDL2/SDL.h>

#include <vector>

#include "engine/core/tests/engine_fixture.h"
#include "engine/desktop/input_pump.h"

namespace engine::desktop {
namespace {

class InputPumpTest : public engine::testing::EngineFixture {
 protected:
  // A 400 × 300 point window drawn at twice the density.
  const InputPump::Surface surface{.pixelWidth = 800, .pixelHeight = 600, .pixelsPerPoint = {2, 2}};

  bool Send(SDL_Event event) { return pump.Handle(event, engine, surface); }
  // SDL_Event is a union, so assigning `motion` or `button` overwrites the type set before; that
  // is why each initialiser names it again. Fields left out become zero, and `which` = 0 stands
  // for an ordinary mouse.
  SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
      event.motion = {.type = type, .which = which, .x = x, .y = y};
    } else {
      event.button = {.type = type, .which = which, .button = SDL_BUTTON_LEFT, .x = x, .y = y};
    }
    return event;
  }
  SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.tfinger = {.type = type, .fingerId = finger, .x = x, .y = y};
    return event;
  }
  SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.key.type = type;
    event.key.repeat = repeat;
    event.key.keysym.sym = key;
    return event;
  }
  std::vector<PointerInput> Pointers() const { return engine.GetInput().PointerEvents(); }

  InputPump pump;
};

TEST_F(InputPumpTest, MouseDragsBecomePointerEventsInPixelsFromTheBottomLeft) {
  Send(Mouse(SDL_MOUSEMOTION, 5, 5));  // hovering: not passed on
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
  Send(Mouse(SDL_MOUSEMOTION, 30, 20));
  Send(Mouse(SDL_MOUSEMOTION, 99, 99, SDL_TOUCH_MOUSEID));  // a touch's copy: the touch counts
  Send(Mouse(SDL_MOUSEBUTTONUP, 40, 280));
  const std::vector<PointerInput> got = Pointers();
  // Five events went in; the hover and the touch's copy leave no trace.
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].phase, PointerPhase::DOWN);
  EXPECT_EQ(got[0].position, (Vector2{20, 560}));
  EXPECT_EQ(got[1].phase, PointerPhase::MOVE);
  EXPECT_EQ(got[1].position, (Vector2{60, 560}));
  EXPECT_EQ(got[2].phase, PointerPhase::UP);
  // 40 × 2 = 80 across, and 600 - 280 × 2 = 40 up from the bottom.
  EXPECT_EQ(got[2].position, (Vector2{80, 40}));
  for (const PointerInput& p : got) EXPECT_EQ(p.pointerId, MOUSE_POINTER_ID);
}

TEST_F(InputPumpTest, EachTouchTakesTheLowestFreeId) {
  Send(Finger(SDL_FINGERDOWN, 1001, 0.25f, 0.25f));
  Send(Finger(SDL_FINGERDOWN, 2002, 0.5f, 0.5f));
  Send(Finger(SDL_FINGERUP, 1001, 0.25f, 0.25f));
  Send(Finger(SDL_FINGERDOWN, 3003, 1, 1));
  Send(Finger(SDL_FINGERMOTION, 4004, 0, 0));  // never went down
  const std::vector<PointerInput> got = Pointers();
  // The motion of the unknown finger is dropped, which leaves four of the five.
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].pointerId, 0);
  // A quarter of 800 is 200; a quarter down from the top is three quarters up, 0.75 × 600 = 450.
  EXPECT_EQ(got[0].position, (Vector2{200, 450}));
  EXPECT_EQ(got[1].pointerId, 1);
  EXPECT_EQ(got[2].phase, PointerPhase::UP);
  EXPECT_EQ(got[3].pointerId, 0) << "the first finger's id is free again";
  EXPECT_EQ(got[3].position, (Vector2{800, 0}));
}

TEST_F(InputPumpTest, KeysHoldPressAndSweepTheHorizontalAxis) {
  Input& input = engine.GetInput();
  Send(KeyEvent(SDL_KEYDOWN, SDLK_RIGHT));
  Send(KeyEvent(SDL_KEYDOWN, SDLK_RIGHT, 1));
  EXPECT_TRUE(input.GetKey(Key::RIGHT));
  EXPECT_TRUE(input.GetKeyDown(Key::RIGHT));
  // The axis moves by 3 per second, so a tenth of a second gives 0.3.
  input.StepAxes(0.1f);
  EXPECT_NEAR(input.GetAxisHorizontal(), 0.3f, 1e-5);
  // A whole second would add 3; the value stops at 1.
  input.StepAxes(1);
  EXPECT_FLOAT_EQ(input.GetAxisHorizontal(), 1);
  input.EndFrame();
  EXPECT_FALSE(input.GetKeyDown(Key::RIGHT)) << "a repeat is not a new press";
  // Reversing starts from zero; letting go eases back.
  Send(KeyEvent(SDL_KEYUP, SDLK_RIGHT));
  Send(KeyEvent(SDL_KEYDOWN, SDLK_LEFT));
  // Had the axis moved on from 1 it would stand at 0.7 now, so -0.3 shows the jump to zero.
  input.StepAxes(0.1f);
  EXPECT_NEAR(input.GetAxisHorizontal(), -0.3f, 1e-5);
  Send(KeyEvent(SDL_KEYUP, SDLK_LEFT));
  // With no key held the same rate leads back: 0.05 × 3 = 0.15 off the 0.3.
  input.StepAxes(0.05f);
  EXPECT_NEAR(input.GetAxisHorizontal(), -0.15f, 1e-5);
  // A step longer than the way back ends at zero and does not swing to the other side.
  input.StepAxes(1);
  EXPECT_FLOAT_EQ(input.GetAxisHorizontal(), 0);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(Send(quit));
}

}  // namespace
}  // namespace engine::desktop
