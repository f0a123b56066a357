#pragma once
// Padding inside a rectangle, in interface units.
#include "engine/core/Fields.hpp"

namespace engine {

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  void Reflect(Fields& f);
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};

}  // namespace engine
