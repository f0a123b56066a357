#pragma once
// Base of the layout groups: they place their active children that have a RectTransform (anchoring each at the
// group's top-left corner and setting its position and, where they control it, its size). A group lays out again
// only when something it depends on changes (its size, its settings, its children or their sizes), so a child moved
// by code stays where it was put until then; MarkDirty forces it. A child moved out of view
// (Interface::MoveOutOfView) keeps its slot and is never brought back by the layout.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/RectOffset.hpp"
#include "engine/ui/TextAnchor.hpp"

namespace engine {

class RectTransform;

class LayoutGroup : public Component {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  void Reflect(Fields& f) override;
  /// Lays out now if anything changed (the interface's layout pass calls this before placing the children).
  void LayOutIfChanged();
  void MarkDirty() { signature_.clear(); }

 protected:
  /// A cell for each child: x, y from the group rectangle's top-left corner (y downwards), width, height.
  struct Cell {
    float x, y, width, height;
  };
  /// Places `children` inside a group rectangle of `size` units.
  virtual void Arrange(Vec2 size, const std::vector<RectTransform*>& children, std::vector<Cell>& cells) = 0;
  /// Settings that change the layout, appended to the signature.
  virtual void AppendSettings(std::vector<float>& out) const = 0;
  /// Whether the group sets the children's width / height (else their own sizes count and stay).
  virtual bool ControlsWidth() const = 0;
  virtual bool ControlsHeight() const = 0;

 private:
  std::vector<float> signature_;
};

}  // namespace engine
