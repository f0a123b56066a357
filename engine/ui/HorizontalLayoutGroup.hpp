#pragma once
// Children side by side, left to right (see HorizontalOrVerticalLayoutGroup).
#include "engine/ui/HorizontalOrVerticalLayoutGroup.hpp"

namespace engine {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  ENGINE_COMPONENT(HorizontalLayoutGroup)

 protected:
  void Arrange(Vec2 size, const std::vector<RectTransform*>& children, std::vector<Cell>& cells) override {
    ArrangeAlong(true, size, children, cells);
  }
};

}  // namespace engine
