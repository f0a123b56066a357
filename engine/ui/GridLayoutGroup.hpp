#pragma once
// Children in cells of cellSize, row by row from the top-left, `spacing` apart. The column count is fixed
// (FixedColumnCount), follows from a fixed row count (FixedRowCount), or is as many as fit the padded width
// (Flexible, at least 1). The block of cells is aligned in the group by childAlignment. Children take the cell size.
#include "engine/core/EnumNames.hpp"
#include "engine/ui/LayoutGroup.hpp"

namespace engine {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
ENGINE_ENUM_NAMES(GridConstraint, {{GridConstraint::Flexible, "Flexible"},
                                   {GridConstraint::FixedColumnCount, "FixedColumnCount"},
                                   {GridConstraint::FixedRowCount, "FixedRowCount"}})

class GridLayoutGroup : public LayoutGroup {
  ENGINE_COMPONENT(GridLayoutGroup)
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;  // >= 1

  void Reflect(Fields& f) override;
  /// Columns used for `childCount` children in a group `width` units wide (at least 1; a flexible grid uses no
  /// more columns than it has children).
  int ColumnCount(int childCount, float width) const;

 protected:
  void Arrange(Vec2 size, const std::vector<RectTransform*>& children, std::vector<Cell>& cells) override;
  void AppendSettings(std::vector<float>& out) const override;
  bool ControlsWidth() const override { return true; }
  bool ControlsHeight() const override { return true; }
};

}  // namespace engine
