#pragma once
// A full-screen blur of the world picture, drawn under the interface. Put it on the main camera; it blurs while
// enabled and blurSize > 0 (0 = sharp, 2 = fully blurred; in between blends).
#include "engine/core/Component.hpp"
#include "engine/core/Fields.hpp"

namespace engine {

class BlurEffect : public Component {
  ENGINE_COMPONENT(BlurEffect)
 public:
  /// 0..2; values outside are clamped when drawn.
  float blurSize = 0;

  /// Blur radius in pixels for a surface of that height (scales with resolution).
  int RadiusPixels(int surfaceHeight) const;

  void Reflect(Fields& f) override;
};

}  // namespace engine
