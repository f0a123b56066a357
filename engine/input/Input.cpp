/*
 * Answers questions about input by forwarding them to the input service of the current world,
 * looked up on every call, with a default answer when there is none. Named axes are worked out
 * here: the name becomes an AxisKind, RawAxis reads the keys, mouse or wheel for it, and GetAxis
 * passes the two keyboard axes on to the service for smoothing. The smoothing state lives in the
 * service; the only thing kept here is the set of unknown axis names already reported.
 */
#include "engine/input/Input.hpp"

#include <cassert>
#include <set>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/input/InputService.hpp"

namespace engine {
namespace Input {
namespace {

enum class AxisKind { Horizontal, Vertical, MouseX, MouseY, ScrollWheel, Unknown };

AxisKind ParseAxis(std::string_view name) {
  if (name == "Horizontal") return AxisKind::Horizontal;
  if (name == "Vertical") return AxisKind::Vertical;
  if (name == "Mouse X") return AxisKind::MouseX;
  if (name == "Mouse Y") return AxisKind::MouseY;
  if (name == "Mouse ScrollWheel") return AxisKind::ScrollWheel;
  // Lives for the whole process, so a misspelt name read every frame logs once, even across
  // worlds. std::less<> lets the string_view be looked up without building a string.
  static std::set<std::string, std::less<>> reported;
  if (!reported.contains(name)) {
    reported.emplace(name);
    Log::Error("Input: no axis named \"{}\" (known: Horizontal, Vertical, Mouse X, Mouse Y, Mouse ScrollWheel)", name);
  }
  return AxisKind::Unknown;
}

float KeyPair(const InputService& input, Key negative, Key negative2, Key positive, Key positive2) {
  float value = 0;
  // Either key of a side counts once and opposite sides cancel: A with LeftArrow gives -1, A with
  // D gives 0.
  if (input.key(positive) || input.key(positive2)) value += 1;
  if (input.key(negative) || input.key(negative2)) value -= 1;
  return value;
}

float RawAxis(InputService& input, AxisKind kind) {
  switch (kind) {
    case AxisKind::Horizontal: return KeyPair(input, Key::LeftArrow, Key::A, Key::RightArrow, Key::D);
    case AxisKind::Vertical: return KeyPair(input, Key::DownArrow, Key::S, Key::UpArrow, Key::W);
    // Not clamped: 25 pixels in one frame read as 2.5.
    case AxisKind::MouseX: return input.mouseDelta().x * 0.1f;
    case AxisKind::MouseY: return input.mouseDelta().y * 0.1f;
    case AxisKind::ScrollWheel: return input.scrollDelta().y * 0.1f;
    case AxisKind::Unknown: return 0;
  }
  return 0;
}

}  // namespace

int touchCount() {
  InputService* input = InputService::Current();
  return input ? input->touchCount() : 0;
}

Touch GetTouch(int index) {
  InputService* input = InputService::Current();
  const bool valid = input && index >= 0 && index < input->touchCount();
  assert(valid && "GetTouch index out of range");
  // Finger id -2 keeps this answer apart from the mouse's touch (-1) and from real fingers (0 and
  // up).
  if (!valid) return Touch{-2, {0, 0}, {0, 0}, TouchPhase::Ended};
  return input->touch(index);
}

bool touchSupported() {
  InputService* input = InputService::Current();
  return input && input->touchSupported();
}

bool mousePresent() {
  InputService* input = InputService::Current();
  return input && input->mousePresent();
}

Vec2 mousePosition() {
  InputService* input = InputService::Current();
  return input ? input->mousePosition() : Vec2{0, 0};
}

Vec2 mouseDelta() {
  InputService* input = InputService::Current();
  return input ? input->mouseDelta() : Vec2{0, 0};
}

bool GetMouseButton(int button) {
  InputService* input = InputService::Current();
  return input && input->button(button);
}

bool GetMouseButtonDown(int button) {
  InputService* input = InputService::Current();
  return input && input->buttonDown(button);
}

bool GetMouseButtonUp(int button) {
  InputService* input = InputService::Current();
  return input && input->buttonUp(button);
}

Vec2 mouseScrollDelta() {
  InputService* input = InputService::Current();
  return input ? input->scrollDelta() : Vec2{0, 0};
}

bool GetKey(Key key) {
  InputService* input = InputService::Current();
  // Key::Count is refused before it reaches the service, which ignores events carrying it too.
  return input && key != Key::Count && input->key(key);
}

bool GetKeyDown(Key key) {
  InputService* input = InputService::Current();
  return input && key != Key::Count && input->keyDown(key);
}

bool GetKeyUp(Key key) {
  InputService* input = InputService::Current();
  return input && key != Key::Count && input->keyUp(key);
}

bool anyKey() {
  InputService* input = InputService::Current();
  return input && input->anyHeld();
}

bool anyKeyDown() {
  InputService* input = InputService::Current();
  return input && input->anyDown();
}

float GetAxisRaw(std::string_view axisName) {
  InputService* input = InputService::Current();
  // Parsed before the service is checked, so a wrong name is logged even without a world.
  AxisKind kind = ParseAxis(axisName);
  return input ? RawAxis(*input, kind) : 0;
}

float GetAxis(std::string_view axisName) {
  InputService* input = InputService::Current();
  AxisKind kind = ParseAxis(axisName);
  if (!input) return 0;
  float raw = RawAxis(*input, kind);
  // Each call moves the smoothed value on by the time since the last one; 0 and 1 are the
  // service's slots for the two axes. Mouse and wheel are returned raw because they are already
  // per-frame amounts.
  if (kind == AxisKind::Horizontal) return input->SmoothedAxis(0, raw);
  if (kind == AxisKind::Vertical) return input->SmoothedAxis(1, raw);
  return raw;
}

void SetMouseActsAsTouch(bool value) {
  if (InputService* input = InputService::Current()) input->mouseActsAsTouch = value;
}

bool mouseActsAsTouch() {
  InputService* input = InputService::Current();
  // With no service this answers the default, which is on.
  return !input || input->mouseActsAsTouch;
}

}  // namespace Input
}  // namespace engine
