/*
 * Places children in a grid of equal cells. ColumnCount turns the constraint into a number of
 * columns; Arrange derives the rows from it, aligns the block of cells inside the padding and
 * writes one cell per child, in child order.
 */
#include "engine/ui/GridLayoutGroup.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

void GridLayoutGroup::Reflect(Fields& f) {
  LayoutGroup::Reflect(f);
  f("cellSize", cellSize)("spacing", spacing)("constraint", constraint)("constraintCount", constraintCount);
}

void GridLayoutGroup::AppendSettings(std::vector<float>& out) const {
  out.insert(out.end(), {cellSize.x, cellSize.y, spacing.x, spacing.y, float(constraint), float(constraintCount)});
}

// Both counts are raised to at least 1, so the divisions here and in Arrange never divide by zero.
// With a fixed row count of 3, 7 children give (7 - 1) / 3 + 1 = 3 columns.
int GridLayoutGroup::ColumnCount(int childCount, float width) const {
  const int count = std::max(1, constraintCount);
  const int children = std::max(1, childCount);
  switch (constraint) {
    case GridConstraint::FixedColumnCount: return count;
    case GridConstraint::FixedRowCount: return (children - 1) / count + 1;  // rounded up, without overflowing
    case GridConstraint::Flexible: {
      // The last column has no gap after it, so one spacing is added to the width before dividing:
      // width 320, cells of 100 and spacing 10 give 330 / 110 = 3 columns.
      const float step = cellSize.x + spacing.x;
      if (!(step > 0)) return children;
      // Worked out in floats and bounded before the conversion: sizes from data may be huge or not numbers.
      const float fit = std::floor((width - padding.horizontal() + spacing.x) / step + 1e-4f);
      // Written as a negated test so that a NaN also ends in one column instead of reaching the
      // conversion to int.
      if (!(fit >= 1)) return 1;
      return fit >= static_cast<float>(children) ? children : static_cast<int>(fit);
    }
  }
  return 1;
}

void GridLayoutGroup::Arrange(Vec2 size, const std::vector<RectTransform*>& children, std::vector<Cell>& cells) {
  const int n = static_cast<int>(children.size());
  cells.clear();
  if (n == 0) return;
  const int columns = ColumnCount(n, size.x);
  // A fixed column count may exceed the number of children; only the columns in use count towards
  // the width that is aligned.
  const int used = std::min(columns, n);
  const int rows = (n + columns - 1) / columns;
  const Vec2 block{static_cast<float>(used) * cellSize.x + static_cast<float>(used - 1) * spacing.x,
                   static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
  // A block larger than the padded area makes the offset negative, so it spills over according to
  // the alignment: equally on both sides at a factor of 0.5.
  const float offX = (size.x - padding.horizontal() - block.x) * AnchorX(childAlignment);
  const float offY = (size.y - padding.vertical() - block.y) * AnchorDown(childAlignment);
  for (int i = 0; i < n; ++i) {
    const int col = i % columns, row = i / columns;
    cells.push_back({padding.left + offX + static_cast<float>(col) * (cellSize.x + spacing.x),
                     padding.top + offY + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize.x, cellSize.y});
  }
}

}  // namespace engine
