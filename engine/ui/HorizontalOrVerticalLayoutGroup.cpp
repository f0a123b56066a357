/*
 * Lays children out in a row or a column with one routine, ArrangeAlong, whose flag says which
 * axis is the main one. It first settles each child's own length and slot along that axis, then
 * spreads spare length over the slots, and finally walks a cursor through them to write the cells.
 * Reversing changes only the order of that walk.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.hpp"

#include <algorithm>

#include "engine/core/Fields.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/VerticalLayoutGroup.hpp"

namespace engine {

void HorizontalOrVerticalLayoutGroup::Reflect(Fields& f) {
  LayoutGroup::Reflect(f);
  f("spacing", spacing)("childControlWidth", childControlWidth)("childControlHeight", childControlHeight)(
      "childForceExpandWidth", childForceExpandWidth)("childForceExpandHeight", childForceExpandHeight)(
      "reverseArrangement", reverseArrangement);
}

void HorizontalOrVerticalLayoutGroup::AppendSettings(std::vector<float>& out) const {
  out.insert(out.end(), {spacing, float(childControlWidth), float(childControlHeight), float(childForceExpandWidth),
                         float(childForceExpandHeight), float(reverseArrangement)});
}

void HorizontalOrVerticalLayoutGroup::ArrangeAlong(bool horizontal, Vec2 size,
                                                   const std::vector<RectTransform*>& children,
                                                   std::vector<Cell>& cells) {
  const size_t n = children.size();
  // Sized up front because a reversed walk fills the cells by index from the last child to the
  // first.
  cells.assign(n, Cell{0, 0, 0, 0});
  if (n == 0) return;
  const float availMain = std::max(0.0f, horizontal ? size.x - padding.horizontal() : size.y - padding.vertical());
  const float availCross = std::max(0.0f, horizontal ? size.y - padding.vertical() : size.x - padding.horizontal());
  const bool controlMain = horizontal ? childControlWidth : childControlHeight;
  const bool controlCross = horizontal ? childControlHeight : childControlWidth;
  const bool expandMain = horizontal ? childForceExpandWidth : childForceExpandHeight;
  const bool expandCross = horizontal ? childForceExpandHeight : childForceExpandWidth;
  const float alignMain = horizontal ? AnchorX(childAlignment) : AnchorDown(childAlignment);
  const float alignCross = horizontal ? AnchorDown(childAlignment) : AnchorX(childAlignment);
  const float gaps = spacing * static_cast<float>(n - 1);

  // A controlled child has no size of its own to keep (it would only be last layout's share), so controlled and
  // expanded children share the length equally; otherwise each keeps its own.
  std::vector<float> own(n), slot(n);
  float total = gaps;
  for (size_t i = 0; i < n; ++i) {
    // For a child that is controlled but not expanded, sizeDelta is still the length used, since
    // nothing else sets its slot.
    const Vec2 s = children[i]->sizeDelta;
    own[i] = horizontal ? s.x : s.y;
    // Three children in a length of 320 with spacing 10 get (320 - 20) / 3 = 100 each. Gaps wider
    // than the group give 0, not a negative length.
    if (controlMain && expandMain) own[i] = std::max(0.0f, (availMain - gaps) / static_cast<float>(n));
    slot[i] = own[i];
    total += own[i];
  }
  // Own lengths 50 and 100 with spacing 10 total 160; in a length of 200 each slot grows by 20, to
  // 70 and 120. Children that already overflow are not shrunk.
  if (expandMain && total < availMain) {
    const float extra = (availMain - total) / static_cast<float>(n);
    for (size_t i = 0; i < n; ++i) slot[i] += extra;
    total = availMain;
  }
  // After expansion the total equals the available length and the cursor starts at 0. If the
  // children overflow, the start is negative and the alignment decides which side they spill over.
  float cursor = (availMain - total) * alignMain;
  for (size_t k = 0; k < n; ++k) {
    const size_t i = reverseArrangement ? n - 1 - k : k;
    const Vec2 s = children[i]->sizeDelta;
    const float mainSize = controlMain ? slot[i] : own[i];
    float crossSize = horizontal ? s.y : s.x;
    if (controlCross && expandCross) crossSize = availCross;
    // An uncontrolled child stays smaller than its expanded slot and is aligned inside it: length
    // 50 in a slot of 70 at factor 0.5 starts 10 in.
    const float mainPos = cursor + (slot[i] - mainSize) * alignMain;
    const float crossPos = (availCross - crossSize) * alignCross;
    cursor += slot[i] + spacing;
    // The cell is stored under the child's own index, so cells and children stay matched in either
    // direction.
    Cell& c = cells[i];
    if (horizontal) c = {padding.left + mainPos, padding.top + crossPos, mainSize, crossSize};
    else c = {padding.left + crossPos, padding.top + mainPos, crossSize, mainSize};
  }
}

}  // namespace engine
