#pragma once
// One floating text rising from a level position (damage, healing, effects). The overlay that draws them comes
// with the in-level interface; until then a text goes nowhere.
#include <string>

#include "engine/core/Math.hpp"

namespace Vantor {

struct TextOverlay {
  /// Level position it rises from.
  engine::Vec3 pos{0, 0, 0};
  std::string msg;
  /// Font size factor.
  float scale = 1;
  engine::Color color{1, 1, 1, 1};
  bool useColor = false;

  /// Shows `msg` in `color` at `pos`, `scale` times the default size. Nothing yet.
  static void Show(const engine::Vec3& /*pos*/, const std::string& /*msg*/, const engine::Color& /*color*/,
                   float /*scale*/) {}
};

}  // namespace Vantor
