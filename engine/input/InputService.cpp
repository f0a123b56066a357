/*
 * Turns raw input events into a snapshot that game code can read for a whole frame. Post applies
 * an event at once when it can; one that would hide a change made in the same frame, or that
 * follows a waiting event of the same control, goes to deferred_. EndFrame drops finished touches,
 * clears the per-frame flags and deltas, then posts the waiting events again, so their effects
 * belong to the next frame. The left mouse button can also drive a simulated touch, kept in
 * touches_ beside the real fingers.
 */
#include "engine/input/InputService.hpp"

#include <algorithm>
#include <cassert>

#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/SdlInput.hpp"
#include "engine/render/Window.hpp"

namespace engine {

InputService::InputService() {
  // The callback captures nothing and hands window events to Input::HandleSdlEvent; the stored
  // handle is what the destructor needs to remove it.
  listener_ = Window::AddEventListener([](const SDL_Event& event) { Input::HandleSdlEvent(event); });
}

InputService::~InputService() { Window::RemoveEventListener(listener_); }

// Returns a reference, so the world must have this service; Current is the form that can answer
// nullptr.
InputService& InputService::Of(World& world) {
  InputService* input = world.GetService<InputService>();
  assert(input && "the world was built without an input service");
  return *input;
}

InputService* InputService::Current() {
  World* world = World::current();
  return world ? world->GetService<InputService>() : nullptr;
}

void InputService::PollInput() { Window::PollEvents(); }

void InputService::Post(const InputEvent& event) {
  if (event.kind == InputEvent::Kind::ReleaseAll) {
    // Focus loss: whatever was queued refers to presses that no longer matter.
    deferred_.clear();
    ReleaseEverything();
    return;
  }
  // Blocked is asked first: applying a later event while an earlier one of the same control waits
  // would swap their order.
  if (Blocked(event) || !Apply(event)) deferred_.push_back(event);
}

bool InputService::Blocked(const InputEvent& event) const {
  // Keep the order of events for one control: once one waits, the later ones wait behind it.
  for (const InputEvent& waiting : deferred_) {
    switch (event.kind) {
      case InputEvent::Kind::MouseDown:
      case InputEvent::Kind::MouseUp:
        if ((waiting.kind == InputEvent::Kind::MouseDown || waiting.kind == InputEvent::Kind::MouseUp) &&
            waiting.button == event.button)
          return true;
        break;
      case InputEvent::Kind::KeyDown:
      case InputEvent::Kind::KeyUp:
        if ((waiting.kind == InputEvent::Kind::KeyDown || waiting.kind == InputEvent::Kind::KeyUp) &&
            waiting.key == event.key)
          return true;
        break;
      case InputEvent::Kind::TouchDown:
      case InputEvent::Kind::TouchMove:
      case InputEvent::Kind::TouchUp:
      case InputEvent::Kind::TouchCancel:
        if ((waiting.kind == InputEvent::Kind::TouchDown || waiting.kind == InputEvent::Kind::TouchMove ||
             waiting.kind == InputEvent::Kind::TouchUp || waiting.kind == InputEvent::Kind::TouchCancel) &&
            waiting.fingerId == event.fingerId)
          return true;
        break;
      // Mouse moves and wheel turns never wait, so a mouse move can overtake a waiting button
      // press.
      default:
        break;
    }
  }
  return false;
}

InputService::TouchRecord* InputService::FindTouch(int fingerId) {
  for (auto& record : touches_)
    if (record.touch.fingerId == fingerId) return &record;
  return nullptr;
}

bool InputService::ApplyTouch(InputEvent::Kind kind, int fingerId, const Vec2& position, bool simulated) {
  TouchRecord* record = FindTouch(fingerId);
  const bool finished = record && (record->touch.phase == TouchPhase::Ended || record->touch.phase == TouchPhase::Canceled);
  switch (kind) {
    case InputEvent::Kind::TouchDown:
      if (finished) return false;  // the same finger again: a new touch next frame
      if (record) {
        // A second "down" for a finger already down (a lost "up"): treat it as a move.
        record->touch.position = position;
        if (record->touch.phase == TouchPhase::Stationary) record->touch.phase = TouchPhase::Moved;
        return true;
      }
      touches_.push_back({Touch{fingerId, position, {0, 0}, TouchPhase::Began}, position, simulated});
      return true;
    case InputEvent::Kind::TouchMove:
      if (!record || finished) return true;  // nothing to move: dropped
      record->touch.position = position;
      // Measured from where the frame began, not from the last move: x going 10, 15, 22 in one
      // frame gives 12.
      record->touch.deltaPosition = position - record->framePosition;
      // Began stays Began when the finger also moves in its first frame, so the start is not
      // missed.
      if (record->touch.phase == TouchPhase::Stationary) record->touch.phase = TouchPhase::Moved;
      return true;
    case InputEvent::Kind::TouchUp:
    case InputEvent::Kind::TouchCancel:
      if (!record || finished) return true;
      if (record->touch.phase == TouchPhase::Began) return false;  // let Began be seen for a whole frame
      record->touch.position = position;
      record->touch.deltaPosition = position - record->framePosition;
      record->touch.phase = kind == InputEvent::Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
      return true;
    default:
      return true;
  }
}

bool InputService::Apply(const InputEvent& event) {
  using Kind = InputEvent::Kind;
  if (event.kind == Kind::MouseMove || event.kind == Kind::MouseDown || event.kind == Kind::MouseUp ||
      event.kind == Kind::Wheel)
    mouseSeen_ = true;
  switch (event.kind) {
    case Kind::MouseMove:
      mousePosition_ = event.position;
      if (TouchRecord* simulated = FindTouch(Input::MousePointerId); simulated && simulated->simulated)
        ApplyTouch(Kind::TouchMove, Input::MousePointerId, mousePosition_, true);
      return true;
    case Kind::MouseDown:
    case Kind::MouseUp: {
      if (!ValidButton(event.button)) return true;
      Switch& s = buttons_[static_cast<size_t>(event.button)];
      const bool down = event.kind == Kind::MouseDown;
      if (s.held == down) return true;  // no change (a repeated or stray event)
      // Already changed this frame: waiting lets a quick press and release show as down in one
      // frame and up in the next.
      if (s.changed()) return false;
      if (event.button == Input::LeftButton) {
        TouchRecord* simulated = FindTouch(Input::MousePointerId);
        if (down) {
          // The mouse makes a touch only while no finger is down, so a touch screen is never read twice.
          const bool fingers = std::any_of(touches_.begin(), touches_.end(), [](const TouchRecord& r) { return !r.simulated; });
          // When no touch is made, the press still counts as a button press below.
          if (mouseActsAsTouch && !fingers && !simulated &&
              !ApplyTouch(Kind::TouchDown, Input::MousePointerId, mousePosition_, true))
            return false;
        } else if (simulated && simulated->simulated) {
          if (!ApplyTouch(Kind::TouchUp, Input::MousePointerId, mousePosition_, true)) return false;
        }
      }
      // Reached only once the touch has accepted the change; a refusal leaves the button as it
      // was, so the whole event can be replayed.
      s.held = down;
      (down ? s.down : s.up) = true;
      return true;
    }
    case Kind::Wheel:
      // Several wheel events in one frame add up; EndFrame resets the sum.
      scroll_ += event.position;
      return true;
    case Kind::KeyDown:
    case Kind::KeyUp: {
      if (event.key == Key::None || event.key == Key::Count) return true;
      Switch& s = keys_[Index(event.key)];
      const bool down = event.kind == Kind::KeyDown;
      if (s.held == down) return true;
      if (s.changed()) return false;
      s.held = down;
      (down ? s.down : s.up) = true;
      return true;
    }
    case Kind::TouchDown:
    case Kind::TouchMove:
    case Kind::TouchUp:
    case Kind::TouchCancel: {
      if (event.fingerId < 0) return true;  // negative ids belong to the mouse
      touchSupported_ = true;
      Vec2 position = event.position;
      // Looked up when the event is applied, so a lift that waited ends where the finger is by
      // then. For an unknown finger ApplyTouch drops the event.
      if (event.atLastPosition)
        if (TouchRecord* record = FindTouch(event.fingerId)) position = record->touch.position;
      return ApplyTouch(event.kind, event.fingerId, position, false);
    }
    case Kind::ReleaseAll:
      ReleaseEverything();
      return true;
  }
  return true;
}

// Does not wait as single events do: a key pressed in this same frame loses its down flag and
// shows only as released. Canceled touches stay listed until EndFrame, so game code can still see
// them.
void InputService::ReleaseEverything() {
  for (auto& s : buttons_)
    if (s.held) s = {false, false, true};
  for (auto& s : keys_)
    if (s.held) s = {false, false, true};
  for (auto& record : touches_)
    if (record.touch.phase != TouchPhase::Ended) record.touch.phase = TouchPhase::Canceled;
}

void InputService::EndFrame() {
  // Must come before the replay, or a waiting TouchDown for the same finger would be refused
  // again.
  std::erase_if(touches_, [](const TouchRecord& r) {
    return r.touch.phase == TouchPhase::Ended || r.touch.phase == TouchPhase::Canceled;
  });
  for (auto& record : touches_) {
    record.touch.phase = TouchPhase::Stationary;
    record.touch.deltaPosition = {0, 0};
    record.framePosition = record.touch.position;
  }
  for (auto& s : buttons_) s.down = s.up = false;
  for (auto& s : keys_) s.down = s.up = false;
  scroll_ = {0, 0};
  mouseFramePosition_ = mousePosition_;
  // Replay what had to wait; some of it may have to wait again (down, up, down within one frame).
  std::vector<InputEvent> waiting;
  // Swapped out because Post may push to deferred_ while the loop runs. With down, up, down on one
  // key in frame 1, the first down shows in frame 1, the up is applied at its end and shows in
  // frame 2, and the last down waits again and shows in frame 3.
  waiting.swap(deferred_);
  for (const InputEvent& event : waiting) Post(event);
}

bool InputService::anyHeld() const {
  return std::any_of(keys_.begin(), keys_.end(), [](const Switch& s) { return s.held; }) ||
         std::any_of(buttons_.begin(), buttons_.end(), [](const Switch& s) { return s.held; });
}

bool InputService::anyDown() const {
  return std::any_of(keys_.begin(), keys_.end(), [](const Switch& s) { return s.down; }) ||
         std::any_of(buttons_.begin(), buttons_.end(), [](const Switch& s) { return s.down; });
}

float InputService::SmoothedAxis(int axis, float raw) {
  constexpr float unitsPerSecond = 3;
  assert(axis >= 0 && axis < static_cast<int>(axisValue_.size()));
  const auto a = static_cast<size_t>(axis);
  const double now = Time::realtimeSinceStartup();
  // With no usable earlier time (negative, or later than now) elapsed becomes 0, so this read does
  // not jump.
  if (axisTime_[a] < 0 || now < axisTime_[a]) axisTime_[a] = now;
  const auto elapsed = static_cast<float>(now - axisTime_[a]);
  axisTime_[a] = now;
  float& value = axisValue_[a];
  if (raw != 0 && value != 0 && (raw > 0) != (value > 0)) value = 0;  // reversing snaps through zero
  // At 60 reads a second each step is 3 / 60 = 0.05, so a held key takes 20 reads to go from 0 to
  // 1. A long gap makes a large step, but MoveTowards stops at raw. On release raw is 0 and the
  // value runs back at the same rate.
  value = Mathf::MoveTowards(value, raw, unitsPerSecond * elapsed);
  return value;
}

}  // namespace engine
