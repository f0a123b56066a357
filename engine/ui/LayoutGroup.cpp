/*
 * Builds a numeric signature of what the layout depends on and rearranges the children only when
 * it differs from the stored one. Derived groups supply their settings and the cells through
 * virtual calls, and this code turns those cells into anchors, sizes and positions.
 */
#include "engine/ui/LayoutGroup.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Interface.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

void LayoutGroup::Reflect(Fields& f) {
  Component::Reflect(f);
  f("padding", padding)("childAlignment", childAlignment);
  MarkDirty();
}

void LayoutGroup::LayOutIfChanged() {
  auto* self = GetComponent<RectTransform>();
  if (!self) return;
  const Rect area = self->rect();
  std::vector<RectTransform*> children;
  for (int i = 0; i < gameObject()->childCount(); ++i) {
    GameObject* child = gameObject()->GetChild(i);
    if (!child->activeSelf()) continue;
    if (auto* rt = child->GetComponent<RectTransform>()) children.push_back(rt);
  }

  std::vector<float> signature{area.width, area.height, padding.left, padding.right, padding.top, padding.bottom,
                               static_cast<float>(childAlignment)};
  AppendSettings(signature);
  for (RectTransform* rt : children) {
    const ObjectId id = rt->gameObject()->id();
    signature.push_back(static_cast<float>(id.index));
    signature.push_back(static_cast<float>(id.generation));
    // A controlled size is recorded as 0 because the loop below overwrites it; recording it would
    // make the group's own output look like a change.
    signature.push_back(ControlsWidth() ? 0 : rt->sizeDelta.x);
    signature.push_back(ControlsHeight() ? 0 : rt->sizeDelta.y);
  }
  // A fresh signature has at least seven entries, so the empty one left by MarkDirty never
  // matches.
  if (signature == signature_) return;
  signature_ = std::move(signature);

  std::vector<Cell> cells;
  Arrange({area.width, area.height}, children, cells);
  for (size_t i = 0; i < children.size() && i < cells.size(); ++i) {
    RectTransform* rt = children[i];
    // Moved out of view on purpose (panels and buttons are hidden that way): it keeps its slot but stays away.
    if (rt->transform().localPosition().y == Interface::OutOfView.y) continue;
    const Cell& cell = cells[i];
    rt->anchorMin = rt->anchorMax = {0, 1};
    if (ControlsWidth()) rt->sizeDelta.x = cell.width;
    if (ControlsHeight()) rt->sizeDelta.y = cell.height;
    const float w = rt->sizeDelta.x, h = rt->sizeDelta.y;
    // Cells measure y downwards, anchored positions upwards. A 100x40 child with a centred pivot
    // in a cell at (10, 20) goes to (60, -40).
    rt->SetAnchoredPosition({cell.x + rt->pivot.x * w, -(cell.y + (1 - rt->pivot.y) * h)});
  }
}

}  // namespace engine
