#pragma once
// The rectangle of an interface element, placed relative to its parent element's rectangle. The anchors are points
// of the parent's rectangle (0..1 each way; apart they stretch the element with the parent); the pivot is the point
// of the element's own rectangle (0..1) that sits at the anchored position; the size is sizeDelta plus, along a
// stretched axis, the distance between the anchors. The object's Transform holds the rest: its local position
// (x, y) is the anchored position, the offset of the pivot from the anchors' reference point, in the parent's
// interface units; its local scale scales the element about its pivot. Rotation is not applied to interface elements.
// An object inside a Canvas without a RectTransform takes its parent's rectangle.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/Draw2D.hpp"

namespace engine {

class Canvas;

class RectTransform : public Component {
  ENGINE_COMPONENT(RectTransform)
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};  // interface units

  void Reflect(Fields& f) override;

  /// The transform's local x, y.
  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(const Vec2& position);
  /// Sets sizeDelta so that the rectangle has this size under the current anchors and parent.
  void SetSizeWithCurrentAnchors(const Vec2& size);
  /// The rectangle in the element's own units, relative to its pivot (x, y is the bottom-left corner).
  Rect rect() const;
  /// Width and height in the element's own units.
  Vec2 size() const { return {rect().width, rect().height}; }
  /// The rectangle on the screen in pixels, worked out now from the current layout (origin bottom-left).
  Rect screenRect() const;
  /// Screen pixels per unit of this element's own coordinates (canvas scale times every local scale), per axis.
  Vec2 pixelScale() const;
  /// The root Canvas the element is in, or nullptr when it is not under one.
  Canvas* canvas() const;
};

}  // namespace engine
