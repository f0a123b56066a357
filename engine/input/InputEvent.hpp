#pragma once
// One raw input happening, in the form both the SDL translation and HeadlessInput hand to the InputService.
#include "engine/core/Math.hpp"
#include "engine/input/Key.hpp"

namespace engine {

struct InputEvent {
  enum class Kind { MouseMove, MouseDown, MouseUp, Wheel, KeyDown, KeyUp, TouchDown, TouchMove, TouchUp, TouchCancel, ReleaseAll };
  Kind kind = Kind::MouseMove;
  Vec2 position{0, 0};  // pixels, origin bottom-left (mouse and touch); wheel notches for Wheel
  int button = 0;       // mouse button 0..2
  Key key = Key::None;
  int fingerId = 0;
  bool atLastPosition = false;  // TouchUp/TouchCancel: where the finger last was, ignoring `position`
};

}  // namespace engine
