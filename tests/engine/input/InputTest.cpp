/*
 * Checks how raw input changes become the per-frame state that game code polls through the static
 * Input calls. HeadlessInput feeds changes in directly, while the SDL fixture builds events and
 * sends them through Window::Dispatch; both are read back with the same queries. Stepping the
 * world moves button edges, touch phases and held-over changes on to the next frame. The order of
 * feeding, asserting and stepping is therefore what each case tests: an assertion before a step
 * sees the current frame, one after it sees the next.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/input/HeadlessInput.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/SdlInput.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/Window.hpp"
#include "support/HeadlessWorld.hpp"

using namespace engine;

namespace {

using testsupport::kFrame;

// One button's three flags in a single value, so that an assertion checks the whole state and not
// just the flag that changed. The order down, held, up must match the initialisers in Mouse and
// KeyState, which fill it by position.
struct ButtonState {
  bool down, held, up;
  bool operator==(const ButtonState&) const = default;
};

ButtonState Mouse(int button = 0) {
  return {Input::GetMouseButtonDown(button), Input::GetMouseButton(button), Input::GetMouseButtonUp(button)};
}
ButtonState KeyState(Key key) { return {Input::GetKeyDown(key), Input::GetKey(key), Input::GetKeyUp(key)}; }

// Members are built in declaration order, so the world exists before the HeadlessInput and is
// destroyed after it. Keep that order when adding members.
class InputTest : public ::testing::Test {
 protected:
  World world{PlatformServices()};
  HeadlessInput input;
  void Step() { world.Step(kFrame); }
};

// Uses TEST and not the fixture, so no World is made here: the queries must fall back to idle
// values instead of needing one.
TEST(InputWithoutWorld, EverythingReadsIdle) {
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
  EXPECT_EQ(Input::mousePosition(), Vec2(0, 0));
  EXPECT_FALSE(Input::mousePresent());
}

TEST_F(InputTest, MouseButtonIsDownForOneFrameHeldThenUpForOneFrame) {
  input.PressMouse({10, 20});
  EXPECT_EQ(Mouse(), (ButtonState{true, true, false})) << "a change is visible at once, before the next frame";
  Step();
  EXPECT_EQ(Mouse(), (ButtonState{false, true, false}));
  // The release shows in the same frame it is fed: held drops and up rises together, without
  // waiting for a step.
  input.ReleaseMouse();
  EXPECT_EQ(Mouse(), (ButtonState{false, false, true}));
  Step();
  EXPECT_EQ(Mouse(), (ButtonState{false, false, false}));
  EXPECT_EQ(Input::mousePosition(), Vec2(10, 20));
  EXPECT_TRUE(Input::mousePresent());
}

TEST_F(InputTest, PressAndReleaseBetweenTwoFramesAreSpreadOverTwoFrames) {
  // A quick tap within one frame must still show its press to game code, then its release.
  input.PressMouse({5, 5});
  // The button has already changed in this frame, so the release is held over. Until the step the
  // state stays down and held; after it, only up is set.
  input.ReleaseMouse();
  EXPECT_EQ(Mouse(), (ButtonState{true, true, false}));
  Step();
  EXPECT_EQ(Mouse(), (ButtonState{false, false, true}));
  Step();
  EXPECT_EQ(Mouse(), (ButtonState{false, false, false}));

  // Down, up, down in one frame: three frames, each showing one change.
  input.KeyDown(Key::Space);
  input.KeyUp(Key::Space);
  input.KeyDown(Key::Space);
  EXPECT_EQ(KeyState(Key::Space), (ButtonState{true, true, false}));
  Step();
  EXPECT_EQ(KeyState(Key::Space), (ButtonState{false, false, true}));
  Step();
  EXPECT_EQ(KeyState(Key::Space), (ButtonState{true, true, false}));
  // Nothing is left waiting and no KeyUp followed the second press, so the key settles into plain
  // held.
  Step();
  EXPECT_EQ(KeyState(Key::Space), (ButtonState{false, true, false}));
}

TEST_F(InputTest, TouchGoesThroughItsPhasesFrameByFrame) {
  input.TouchDown(3, {100, 100});
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  input.TouchMove(3, {110, 95});
  // The moves add up from where the frame began: (100, 100) to (110, 95) to (120, 90) gives (20,
  // -10), not the (10, -5) of the last move alone.
  input.TouchMove(3, {120, 90});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(20, -10)) << "delta covers every move since the last frame";
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(0, 0));
  // A lifted finger stays in the list for the rest of this frame so that its Ended phase can be
  // read; only the next step removes it.
  input.TouchUp(3);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(120, 90)) << "lifted where it last was";
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TouchBeganAndEndedWithinOneFrameShowsBothPhases) {
  input.TouchDown(0, {1, 1});
  input.TouchUp(0);
  // This third change needs a third frame: Began at (1, 1), then Ended, then Began at (2, 2). The
  // count stays 1 throughout, so the second press does not appear as a second touch beside the
  // first.
  input.TouchDown(0, {2, 2});  // the same finger again, still within the frame
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(2, 2));
}

// Neither finger was ever put down, so there is no touch to move or lift, and the events must not
// create one.
TEST_F(InputTest, StrayTouchEventsForUnknownFingersAreIgnored) {
  input.TouchMove(7, {1, 1});
  input.TouchUp(8);
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, LeftMouseButtonActsAsATouchOnlyWithNoFingerDown) {
  input.PressMouse({50, 60});
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, Input::MousePointerId);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Step();
  input.MoveMouse({70, 60});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(20, 0));
  input.ReleaseMouse();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Step();
  EXPECT_EQ(Input::touchCount(), 0);

  // With a real finger down the mouse makes no touch of its own: one screen is never read twice.
  input.TouchDown(0, {1, 1});
  Step();
  // The finger still holds the screen, so the press must not add a touch; the one reported keeps
  // finger id 0 rather than MousePointerId.
  input.PressMouse();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  input.ReleaseMouse();
  Step();

  Input::SetMouseActsAsTouch(false);
  input.TouchUp(0);
  // By the press below the finger's ended touch has left the list, so a count of zero can only
  // come from the switch. The button itself must still read as down.
  Step();
  Step();
  input.PressMouse();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

TEST_F(InputTest, TouchAndMouseAtOnceAreSeparate) {
  input.TouchDown(0, {10, 10});
  Step();
  // The pointer and the finger keep separate positions: the finger's move to (20, 10) must leave
  // the mouse at (300, 300), and the right button must not register as the left.
  input.PressMouse({300, 300}, Input::RightButton);
  input.TouchMove(0, {20, 10});
  EXPECT_TRUE(Input::GetMouseButtonDown(Input::RightButton));
  EXPECT_FALSE(Input::GetMouseButton(Input::LeftButton));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(20, 10));
  EXPECT_EQ(Input::mousePosition(), Vec2(300, 300));
}

TEST_F(InputTest, ReleaseAllLiftsKeysButtonsAndCancelsTouches) {
  input.KeyDown(Key::W);
  input.PressMouse({1, 1});
  input.TouchDown(2, {5, 5});
  Step();
  input.ReleaseAll();
  EXPECT_TRUE(Input::GetKeyUp(Key::W));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // Two touches, because the mouse was pressed while no finger was down and so made its own before
  // finger 2 arrived. Both must end as Canceled, which game code can tell from an ordinary lift.
  ASSERT_EQ(Input::touchCount(), 2);
  for (int i = 0; i < Input::touchCount(); ++i) EXPECT_EQ(Input::GetTouch(i).phase, TouchPhase::Canceled);
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::anyKey());
}

// Keys held together and the raw axis values they should give: right and up are +1, left and down
// are -1.
struct AxisCase {
  std::vector<Key> held;
  float horizontal, vertical;
};

TEST_F(InputTest, KeyboardAxesFromArrowsAndWasd) {
  const std::vector<AxisCase> cases = {
      {{}, 0, 0},
      {{Key::RightArrow}, 1, 0},
      {{Key::A}, -1, 0},
      {{Key::W}, 0, 1},
      {{Key::DownArrow}, 0, -1},
      {{Key::LeftArrow, Key::D}, 0, 0},  // opposite keys cancel
      {{Key::D, Key::RightArrow, Key::UpArrow}, 1, 1},
  };
  for (const AxisCase& c : cases) {
    for (Key k : c.held) input.KeyDown(k);
    Step();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal) << c.held.size();
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), c.vertical) << c.held.size();
    // Lifting the keys and stepping clears the state, so that each case starts with nothing held.
    for (Key k : c.held) input.KeyUp(k);
    Step();
  }
}

TEST_F(InputTest, SmoothedAxisMovesAtThreeUnitsASecondAndSnapsWhenReversed) {
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
  input.KeyDown(Key::D);
  // Three units a second for 0.1 s gives 0.3.
  world.Step(0.1f);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-4f);
  // 0.3 + 3 * 0.5 would be 1.8; the axis stops at 1, which is why an exact comparison works here.
  world.Step(0.5f);  // a long frame: game time is capped but the axis follows real time
  EXPECT_EQ(Input::GetAxis("Horizontal"), 1);
  input.KeyUp(Key::D);
  // Both changes land in one frame because they concern different keys. The axis drops to 0 and
  // then moves by 3 * 0.1 to -0.3; without the snap it would read 0.7.
  input.KeyDown(Key::A);
  world.Step(0.1f);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-4f) << "reversing starts from zero, not from +1";
}

TEST_F(InputTest, WheelCountsForOneFrameAndFeedsTheScrollAxis) {
  input.Scroll(2);
  // Scrolls within a frame add up, 2 + 1 = 3, and the axis reports a tenth of that. The step then
  // clears it, since a wheel has no held state.
  input.Scroll(1);
  EXPECT_EQ(Input::mouseScrollDelta(), Vec2(0, 3));
  EXPECT_NEAR(Input::GetAxis("Mouse ScrollWheel"), 0.3f, 1e-6f);
  Step();
  EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0);
}

TEST_F(InputTest, UnknownAxisIsReportedOnceAndReadsZero) {
  // The capture has to exist before the first read, because the second one logs nothing.
  LogCapture log;
  EXPECT_EQ(Input::GetAxis("Jump"), 0);
  EXPECT_EQ(Input::GetAxis("Jump"), 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("Jump", LogLevel::Error));
}

// The window delivers SDL events to the input; these check the translation through the same path.
class SdlInputTest : public InputTest {
 protected:
  // The event is zeroed first, so fields not set here have a known value. Passing
  // SDL_TOUCH_MOUSEID as which marks a mouse event that SDL derived from a touch.
  static SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
  }
  // SDL gives finger positions as fractions of the window from 0 to 1, with y growing downwards,
  // not in pixels.
  static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  // A non-zero repeat marks a key-down that comes from the key being held, not from a new press.
  static SDL_Event KeyEvent(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat;
    return e;
  }
};

// SDL counts y from the top and Input from the bottom, so y = 20 must read as h - 20. The height
// comes from Screen so that the test does not depend on one window size.
TEST_F(SdlInputTest, MousePositionsAreFlippedToYUp) {
  const float h = static_cast<float>(Screen::height());
  Window::Dispatch(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 20));
  EXPECT_TRUE(Input::GetMouseButtonDown(Input::LeftButton));
  EXPECT_EQ(Input::mousePosition(), Vec2(100, h - 20));
  Step();
  Window::Dispatch(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 100, 20));
  EXPECT_FALSE(Input::GetMouseButtonUp(Input::RightButton)) << "a release of a button never pressed changes nothing";
  Window::Dispatch(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 20));
  EXPECT_TRUE(Input::GetMouseButtonUp(Input::LeftButton));
}

// SDL can send a mouse event alongside a touch. Accepting it would read one finger twice, so it
// must leave no trace, not even a present mouse.
TEST_F(SdlInputTest, MouseEventsMadeUpFromTouchesAreIgnored) {
  Window::Dispatch(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::mousePresent());
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputTest, FingersGetSmallStableIdsInNormalisedScreenSpace) {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  Window::Dispatch(Finger(SDL_FINGERDOWN, 987654321, 0.25f, 0.25f));
  Window::Dispatch(Finger(SDL_FINGERDOWN, 55, 0.5f, 1.0f));
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  // The fraction is flipped before scaling: y = 0.25 from the top becomes 0.75 * h, and y = 1 is
  // the bottom edge, 0.
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(0.25f * w, 0.75f * h));
  EXPECT_EQ(Input::GetTouch(1).position, Vec2(0.5f * w, 0));
  Step();
  Window::Dispatch(Finger(SDL_FINGERUP, 987654321, 0.25f, 0.25f));
  // The lifted finger leaves the list here, which frees id 0. Finger 55 moves up to index 0 but
  // keeps id 1, so the newcomer sits at index 1 with id 0: an index does not identify a finger.
  Step();
  Window::Dispatch(Finger(SDL_FINGERDOWN, 4242, 0.1f, 0.1f));
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0) << "the lowest free id is reused";
  Window::Dispatch(Finger(SDL_FINGERUP, 4242, 0.1f, 0.1f));
  Window::Dispatch(Finger(SDL_FINGERUP, 55, 0.1f, 0.1f));
}

TEST_F(SdlInputTest, KeysIgnoreRepeatsAndFocusLossReleasesEverything) {
  Window::Dispatch(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
  Step();
  Window::Dispatch(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, 1));
  EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
  Window::Dispatch(KeyEvent(SDL_KEYDOWN, SDLK_q));
  EXPECT_TRUE(Input::GetKeyDown(Key::Q));
  Step();
  // One focus event must release both keys. Once the window has lost focus their key-up events may
  // go elsewhere, and without this the keys would stay held.
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Window::Dispatch(focus);
  EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
  EXPECT_TRUE(Input::GetKeyUp(Key::Q));
}

}  // namespace
