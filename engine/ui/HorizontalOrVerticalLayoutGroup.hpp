#pragma once
// A row or a column of children with `spacing` between them. Along the row each child keeps its own size unless
// childControl is set; childForceExpand spreads the spare length over the children's slots (which they fill when
// controlled). Across, a controlled child fills the padded height (or width) when childForceExpand is set and keeps
// its own otherwise; children are aligned by childAlignment within their slots and the row within the group.
#include "engine/ui/LayoutGroup.hpp"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool reverseArrangement = false;

  void Reflect(Fields& f) override;

 protected:
  void ArrangeAlong(bool horizontal, Vec2 size, const std::vector<RectTransform*>& children, std::vector<Cell>& cells);
  void AppendSettings(std::vector<float>& out) const override;
  bool ControlsWidth() const override { return childControlWidth; }
  bool ControlsHeight() const override { return childControlHeight; }
};

}  // namespace engine
