/*
 * Turns each call into one or two events posted to the input service of the current world. That
 * service is looked up afresh every time, so one instance keeps working when another world becomes
 * current. The service decides whether an event applies at once or waits for the end of a frame.
 */
#include "engine/input/HeadlessInput.hpp"

#include <cassert>

#include "engine/input/InputService.hpp"

namespace engine {
namespace {

void Post(const InputEvent& event) {
  InputService* input = InputService::Current();
  assert(input && "HeadlessInput needs a current world with an input service");
  // With asserts compiled out, an event posted without an input service is dropped.
  if (input) input->Post(event);
}

}  // namespace

HeadlessInput::HeadlessInput() {
  assert(InputService::Current() && "HeadlessInput needs a current world with an input service");
}

void HeadlessInput::MoveMouse(const Vec2& position) { Post({InputEvent::Kind::MouseMove, position}); }

void HeadlessInput::PressMouse(int button) { Post({.kind = InputEvent::Kind::MouseDown, .button = button}); }

void HeadlessInput::PressMouse(const Vec2& position, int button) {
  // The move comes first because the left button's touch begins at the service's mouse position;
  // pressed first, it would begin at the old one.
  MoveMouse(position);
  PressMouse(button);
}

void HeadlessInput::ReleaseMouse(int button) { Post({.kind = InputEvent::Kind::MouseUp, .button = button}); }

void HeadlessInput::Scroll(const Vec2& notches) { Post({InputEvent::Kind::Wheel, notches}); }

void HeadlessInput::KeyDown(Key key) { Post({.kind = InputEvent::Kind::KeyDown, .key = key}); }

void HeadlessInput::KeyUp(Key key) { Post({.kind = InputEvent::Kind::KeyUp, .key = key}); }

void HeadlessInput::TouchDown(int fingerId, const Vec2& position) {
  assert(fingerId >= 0 && "finger ids are not negative");
  Post({.kind = InputEvent::Kind::TouchDown, .position = position, .fingerId = fingerId});
}

void HeadlessInput::TouchMove(int fingerId, const Vec2& position) {
  Post({.kind = InputEvent::Kind::TouchMove, .position = position, .fingerId = fingerId});
}

void HeadlessInput::TouchUp(int fingerId) {
  // No position is passed here; without atLastPosition the finger would jump to the default {0, 0}
  // as it lifts.
  Post({.kind = InputEvent::Kind::TouchUp, .fingerId = fingerId, .atLastPosition = true});
}

void HeadlessInput::TouchCancel(int fingerId) {
  Post({.kind = InputEvent::Kind::TouchCancel, .fingerId = fingerId, .atLastPosition = true});
}

void HeadlessInput::ReleaseAll() { Post({.kind = InputEvent::Kind::ReleaseAll}); }

}  // namespace engine
