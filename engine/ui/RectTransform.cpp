/*
 * Rectangles and scale are computed through ElementPlacement on each call and not stored here, so
 * they follow later changes to parents or anchors. The position lives in the transform, whose z is
 * preserved.
 */
#include "engine/ui/RectTransform.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/ElementPlacement.hpp"

namespace engine {

void RectTransform::Reflect(Fields& f) {
  Component::Reflect(f);
  f("anchorMin", anchorMin)("anchorMax", anchorMax)("pivot", pivot)("sizeDelta", sizeDelta);
}

Vec2 RectTransform::anchoredPosition() const {
  const Vec3& p = transform().localPosition();
  return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(const Vec2& position) {
  const Vec3& p = transform().localPosition();
  transform().SetLocalPosition({position.x, position.y, p.z});
}

void RectTransform::SetSizeWithCurrentAnchors(const Vec2& size) {
  // Only the anchors' span depends on the parent; take it from the current rectangle.
  const Rect current = rect();
  // Adding the difference leaves the anchors' share alone: if they span 200 and sizeDelta.x is
  // -20, the width is 180, and asking for 150 makes sizeDelta.x -50.
  sizeDelta += size - Vec2{current.width, current.height};
}

Rect RectTransform::rect() const { return ElementPlacement::Of(*gameObject()).local; }

Rect RectTransform::screenRect() const { return ElementPlacement::Of(*gameObject()).screen(); }

Vec2 RectTransform::pixelScale() const { return ElementPlacement::Of(*gameObject()).scale; }

Canvas* RectTransform::canvas() const {
  Canvas* root = nullptr;
  // The walk continues past nested canvases, so the outermost one wins.
  for (GameObject* o = gameObject(); o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) root = c;
  return root;
}

}  // namespace engine
