#pragma once
// The interface of one world, in two steps of the frame. Pointer routing (RoutePointers, right after the input is
// polled and before any other game code): it lays out every canvas, finds what each pointer (the mouse, id -1, and
// each finger by its id) is over and sends enter, exit, down, up, click and drag to the elements' handler components
// (see PointerEvents.hpp), so widget actions run here. Drawing (DrawInterface, after every LateUpdate): it lays the
// canvases out again and queues their drawing, so the screen shows what this frame's game code left.
// Canvases register with it while enabled. It also holds the world's named widget actions (UIActions.hpp).
//
// The pointer hits the topmost element that has a pointer target (an enabled Graphic with raycastTarget, a Button's
// target area, or a Toggle's whole rectangle) under the point, inside every Mask above it, and not below a fade group
// that is non-interactable or does not block the pointer.
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/WorldService.hpp"
#include "engine/render/Draw2D.hpp"
#include "engine/ui/UIActions.hpp"

namespace engine {

class Canvas;
class World;

class EventSystem : public WorldService {
 public:
  /// The world's event system; the world must have been built with one (asserts).
  static EventSystem& Of(World& world);
  /// The current world's event system, or nullptr when there is no world or it was built without one.
  static EventSystem* current();

  /// Whether the pointer with this id (-1 the mouse, else a finger id) was over an element this frame (false for a
  /// pointer that does not exist).
  bool IsPointerOverElement(int pointerId) const;
  /// The element the pointer was over this frame, or nullptr. Valid within the frame.
  GameObject* hoveredElement(int pointerId) const;
  /// The topmost element under a screen point now (the layout is brought up to date first), or nullptr.
  GameObject* RaycastTopmost(const Vec2& screenPoint);
  /// Every element with a pointer target under the point, topmost first (clears `out`).
  void RaycastAll(const Vec2& screenPoint, std::vector<GameObject*>& out);

  /// Lays out every canvas now (layout groups, sliders, rectangles).
  void UpdateLayout();
  /// Lays out, reads the input of this frame and sends the pointer events.
  void RoutePointers() override;
  /// Lays out and queues every canvas's drawing into the Draw2D list.
  void DrawInterface() override;
  /// Canvases add themselves while enabled (drawn by sortingOrder, then in the order they were added).
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  /// The world's named widget actions (game code uses UIActions).
  UIActionRegistry& actions() { return actions_; }
  /// Forgets the actions registered by the object's components.
  void OnObjectFreed(GameObject& object) override;

 private:
  struct Element {
    enum class Kind { Element, PushClip, PopClip };
    Kind kind = Kind::Element;
    GameObject* object = nullptr;  // valid during the pass that made the list (freeing happens at frame end)
    Rect screen;
    Rect clip;
    bool clipped = false;
    Vec2 pixelScale{1, 1};
    float alpha = 1;
    bool pointerAllowed = true;
  };
  struct Pointer {
    int id = -1;
    Vec2 position{0, 0};
    Vec2 pressPosition{0, 0};
    Ref<GameObject> hit;
    std::vector<Ref<GameObject>> hovered;  // the hit element and its ancestors, deepest first
    Ref<GameObject> press, click, drag;
    bool pressed = false;
    bool seen = false;
  };
  void Walk(GameObject& object, const struct ElementPlacement& placement, float alpha, bool pointerAllowed,
            const Rect* clip);
  bool HitTest(const Element& element, const Vec2& point, Rect& hitRect) const;
  Pointer& PointerFor(int id);
  void Hover(Pointer& pointer, GameObject* hit, const Vec2& delta);
  void Press(Pointer& pointer, const Vec2& delta);
  void Release(Pointer& pointer, bool canceled, const Vec2& delta);
  void Drag(Pointer& pointer, const Vec2& delta);
  void ProcessPointers();
  void Draw();

  std::vector<Ref<Canvas>> canvases_;
  std::vector<Element> elements_;
  std::vector<Pointer> pointers_;
  UIActionRegistry actions_;
};

}  // namespace engine
