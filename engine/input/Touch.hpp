#pragma once
// One finger on the screen as seen in the current frame.
#include "engine/core/Math.hpp"

namespace engine {

/// Began: touched down this frame; Moved/Stationary: held, moved or not since the last frame; Ended: lifted this
/// frame; Canceled: the system took the touch away (focus lost) this frame. Ended and Canceled touches are listed
/// for that one frame only.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;            // stable while the finger is down; -1 for the touch the left mouse button makes
  Vec2 position{0, 0};         // pixels, origin bottom-left, y up
  Vec2 deltaPosition{0, 0};    // pixels moved since the last frame
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
