#pragma once
// Clips the element's descendants to its rectangle, for drawing and for the pointer. The element's own graphic is
// drawn unless showMaskGraphic is off.
#include "engine/core/Component.hpp"

namespace engine {

class Mask : public Component {
  ENGINE_COMPONENT(Mask)
  bool showMaskGraphic = true;
  void Reflect(Fields& f) override;
};

}  // namespace engine
