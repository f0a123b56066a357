/*
 * Turns a blur strength into a pixel radius that keeps its proportion to the surface height.
 */
#include "engine/render/BlurEffect.hpp"

#include <cmath>

#include "engine/core/Fields.hpp"
#include "engine/core/Math.hpp"

namespace engine {

int BlurEffect::RadiusPixels(int surfaceHeight) const {
  float size = Mathf::Clamp(blurSize, 0.0f, 2.0f);
  // Strength 2 gives 10 pixels at height 720 and 15 at 1080.
  return static_cast<int>(std::lround(size * 5.0f * static_cast<float>(surfaceHeight) / 720.0f));
}

void BlurEffect::Reflect(Fields& f) {
  Component::Reflect(f);
  f("blurSize", blurSize);
}

}  // namespace engine
