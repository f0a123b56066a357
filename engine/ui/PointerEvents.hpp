#pragma once
// What the event system tells interface elements about pointers, and the handler interfaces a component implements
// to hear it. A component (of an element inside a Canvas) that derives from one of these gets the calls; the event
// system finds handlers on the element under the pointer and, failing that, on its ancestors.
#include "engine/core/Math.hpp"

namespace engine {

class GameObject;

/// One pointer event. Valid only during the call; positions in screen pixels (origin bottom-left).
struct PointerEventData {
  int pointerId = -1;          // -1 the mouse, else the touch's finger id
  Vec2 position{0, 0};
  Vec2 delta{0, 0};            // pixels moved since the last frame
  Vec2 pressPosition{0, 0};    // where the press began
  GameObject* target = nullptr;  // the element whose handlers are being called
};

/// The pointer came over the element or one of its children.
class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& event) = 0;
};
/// The pointer left the element and all its children (for a touch: the finger lifted).
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& event) = 0;
};
/// A press began on the element (the first element up from the one hit that has this handler).
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& event) = 0;
};
/// The press that went down on this element ended, wherever the pointer is now.
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& event) = 0;
};
/// The press went down and up over the same element (a cancelled touch is no click).
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& event) = 0;
};
/// The pointer moved while pressed on this element (sliders, scroll views).
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(const PointerEventData& event) = 0;
};

}  // namespace engine
