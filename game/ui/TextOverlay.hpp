#pragma once
// One floating text rising from a level position (damage, healing, effects), handed to whoever listens: the
// level's floating-text overlay (UITextOverlay). Without a listener a text goes nowhere.
#include <string>

#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class RandomGenerator;
}

namespace Vantor {

struct TextOverlay {
  /// Level position it rises from.
  engine::Vec3 pos{0, 0, 0};
  std::string msg;
  /// Font size factor.
  float scale = 1;
  engine::Color color{1, 1, 1, 1};
  bool useColor = false;

  /// Raised with every new text; the record is valid during the call.
  static inline engine::Event<const TextOverlay&> onTextOverlayE;

  /// Shows `msg` in `color` at `pos`, `scale` times the default size, when anything listens.
  static void Show(const engine::Vec3& pos, const std::string& msg, const engine::Color& color, float scale);
  /// The same in the overlay's own colour.
  static void Show(const engine::Vec3& pos, const std::string& msg, float scale);
  /// A random offset, each coordinate in [-0.75, 0.75], drawn from `random`, so that texts of one spot spread.
  static engine::Vec3 GetScatterPos(engine::RandomGenerator& random);
};

}  // namespace Vantor
