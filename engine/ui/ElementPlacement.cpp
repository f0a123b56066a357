/*
 * Computes where an element lands on the screen by carrying an origin and a scale down the tree.
 * ForCanvas gives the starting placement, ForChild derives one level from the level above, and Of
 * chains them for a single object.
 */
#include "engine/ui/ElementPlacement.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {
Rect ElementPlacement::screen() const {
  const float x0 = origin.x + local.x * scale.x, x1 = origin.x + local.xMax() * scale.x;
  const float y0 = origin.y + local.y * scale.y, y1 = origin.y + local.yMax() * scale.y;
  return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

ElementPlacement ElementPlacement::ForCanvas(const GameObject& canvasObject) {
  ElementPlacement p;
  const auto* canvas = canvasObject.GetComponent<Canvas>();
  const float factor = canvas ? canvas->scaleFactor() : 1.0f;
  const Vec2 size = canvas ? canvas->size() : Vec2{0, 0};
  p.origin = {0, 0};
  p.scale = {factor, factor};
  p.local = {0, 0, size.x, size.y};
  return p;
}

ElementPlacement ElementPlacement::ForChild(const ElementPlacement& parent, const GameObject& child) {
  const auto* rt = child.GetComponent<RectTransform>();
  if (!rt) return parent;  // no rectangle of its own: it shares its parent's
  const Rect& pr = parent.local;
  const Vec2 anchorLo{pr.x + rt->anchorMin.x * pr.width, pr.y + rt->anchorMin.y * pr.height};
  const Vec2 anchorHi{pr.x + rt->anchorMax.x * pr.width, pr.y + rt->anchorMax.y * pr.height};
  // With both anchors at 0.5, a parent of 800 x 600 and a sizeDelta of 100 x 50, the anchors meet
  // at (400, 300) and the size is 100 x 50. Anchors set apart stretch the size with the parent.
  const Vec2 size = (anchorHi - anchorLo) + rt->sizeDelta;
  const Vec2 reference = anchorLo + (anchorHi - anchorLo) * rt->pivot;
  const Vec3& local = child.transform().localPosition();
  const Vec3& localScale = child.transform().localScale();
  const Vec2 pivotInParent = reference + Vec2{local.x, local.y};
  ElementPlacement p;
  // Continuing with a pivot of 0.5, a local position of (10, 0) and a parent scale of 2 at origin
  // (0, 0): the pivot is at (410, 300), the origin at (820, 600) and the local rectangle is (-50,
  // -25, 100, 50).
  p.origin = parent.origin + pivotInParent * parent.scale;
  p.scale = parent.scale * Vec2{localScale.x, localScale.y};
  p.local = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
  return p;
}

ElementPlacement ElementPlacement::Of(const GameObject& object) {
  if (const auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) return ForCanvas(object);
  if (!object.parent()) {
    // Under no canvas (a template, or an element not parented yet): an empty parent at the origin.
    ElementPlacement empty;
    empty.local = {0, 0, 0, 0};
    return ForChild(empty, object);
  }
  // A nested canvas also comes through here, so it is placed by its RectTransform like other
  // elements.
  return ForChild(Of(*object.parent()), object);
}

}  // namespace engine
