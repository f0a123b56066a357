#pragma once
// The input state of one world: polls the window once at the start of each frame (PollInput, before any game code,
// so a frame's events are seen by that frame's game code), applies raw events as they arrive, and advances the
// per-frame flags at the end of each frame.
// An event that would undo a change made earlier in the same frame (a release after a press, a finger lifted in the
// frame it touched down) waits for the next frame, so every Down/Up/Began/Ended is seen by one whole frame.
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/WorldService.hpp"
#include "engine/input/InputEvent.hpp"
#include "engine/input/Touch.hpp"

namespace engine {

class World;

class InputService : public WorldService {
 public:
  /// Subscribes to the window's events (process-wide delivery to the current world's service).
  InputService();
  ~InputService() override;
  InputService(const InputService&) = delete;
  InputService& operator=(const InputService&) = delete;

  /// The world's input service; the world must have been built with one (asserts).
  static InputService& Of(World& world);
  /// The current world's service, or nullptr with no world or a world built without one.
  static InputService* Current();

  /// Applies one event now (or defers it to the next frame, see above).
  void Post(const InputEvent& event);
  /// Polls the window's events (nothing without a window): they arrive through Post.
  void PollInput() override;
  /// Ends this frame's Down/Up/Began/Ended and replays the events that had to wait.
  void EndFrame() override;

  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& touch(int index) const { return touches_[static_cast<size_t>(index)].touch; }
  bool touchSupported() const { return touchSupported_; }
  bool mousePresent() const { return mouseSeen_; }
  Vec2 mousePosition() const { return mousePosition_; }
  Vec2 mouseDelta() const { return mousePosition_ - mouseFramePosition_; }
  Vec2 scrollDelta() const { return scroll_; }
  bool button(int b) const { return ValidButton(b) && buttons_[static_cast<size_t>(b)].held; }
  bool buttonDown(int b) const { return ValidButton(b) && buttons_[static_cast<size_t>(b)].down; }
  bool buttonUp(int b) const { return ValidButton(b) && buttons_[static_cast<size_t>(b)].up; }
  bool key(Key k) const { return keys_[Index(k)].held; }
  bool keyDown(Key k) const { return keys_[Index(k)].down; }
  bool keyUp(Key k) const { return keys_[Index(k)].up; }
  bool anyHeld() const;
  bool anyDown() const;
  /// Smoothed keyboard axis value, advanced lazily by the real time passed since it was last read.
  float SmoothedAxis(int axis, float raw);

  bool mouseActsAsTouch = true;

 private:
  struct Switch {
    bool held = false, down = false, up = false;
    bool changed() const { return down || up; }
  };
  struct TouchRecord {
    Touch touch;
    Vec2 framePosition{0, 0};  // position at the end of the last frame
    bool simulated = false;
  };
  static constexpr bool ValidButton(int b) { return b >= 0 && b < 3; }
  static size_t Index(Key k) { return static_cast<size_t>(k); }
  bool Apply(const InputEvent& event);  // false: must wait for the next frame
  bool Blocked(const InputEvent& event) const;
  TouchRecord* FindTouch(int fingerId);
  bool ApplyTouch(InputEvent::Kind kind, int fingerId, const Vec2& position, bool simulated);
  void ReleaseEverything();

  std::vector<TouchRecord> touches_;
  std::vector<InputEvent> deferred_;
  std::array<Switch, 3> buttons_{};
  std::array<Switch, static_cast<size_t>(Key::Count)> keys_{};
  Vec2 mousePosition_{0, 0};
  Vec2 mouseFramePosition_{0, 0};
  Vec2 scroll_{0, 0};
  bool touchSupported_ = false;
  bool mouseSeen_ = false;
  std::array<float, 2> axisValue_{};
  std::array<double, 2> axisTime_{-1, -1};
  int listener_ = 0;
};

}  // namespace engine
