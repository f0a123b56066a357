#pragma once
// Children one above the other, top to bottom (see HorizontalOrVerticalLayoutGroup).
#include "engine/ui/HorizontalOrVerticalLayoutGroup.hpp"

namespace engine {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  ENGINE_COMPONENT(VerticalLayoutGroup)

 protected:
  void Arrange(Vec2 size, const std::vector<RectTransform*>& children, std::vector<Cell>& cells) override {
    ArrangeAlong(false, size, children, cells);
  }
};

}  // namespace engine
