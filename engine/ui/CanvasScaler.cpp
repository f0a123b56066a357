#include "engine/ui/CanvasScaler.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.hpp"

namespace engine {

void CanvasScaler::Reflect(Fields& f) {
  Component::Reflect(f);
  f("uiScaleMode", uiScaleMode)("scaleFactor", scaleFactor)("referenceResolution", referenceResolution)(
      "screenMatchMode", screenMatchMode)("matchWidthOrHeight", matchWidthOrHeight);
}

float CanvasScaler::ScaleFor(Vec2 screen) const {
  const float factor = Factor(screen);
  return factor > 0 && std::isfinite(factor) ? factor : 1.0f;  // settings that are not numbers come out here
}

float CanvasScaler::Factor(Vec2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  if (!(referenceResolution.x > 0 && referenceResolution.y > 0 && screen.x > 0 && screen.y > 0)) return 1;
  const float byWidth = screen.x / referenceResolution.x, byHeight = screen.y / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink: return std::max(byWidth, byHeight);
    case ScreenMatchMode::MatchWidthOrHeight: {
      // Blend in log space so that halving one dimension and doubling the other meet at 1 for a match of 0.5.
      const float t = Mathf::Clamp01(matchWidthOrHeight);
      return std::pow(2.0f, Mathf::Lerp(std::log2(byWidth), std::log2(byHeight), t));
    }
  }
  return 1;
}

}  // namespace engine
