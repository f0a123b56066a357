/*
 * Turns end values into a width and a tinted colour for each point, then leaves the drawing to the
 * context.
 */
#include "engine/render/Strip.hpp"

#include "engine/render/RenderContext.hpp"

namespace engine {

void DrawGradientStrip(RenderContext& context, const std::vector<Vec3>& points, float startWidth, float endWidth,
                       const Color& startColor, const Color& endColor, const Material& material) {
  const size_t n = points.size();
  if (n < 2) return;
  const Color tint = material.EffectiveColor();
  std::vector<float> widths(n);
  std::vector<Color> colors(n);
  for (size_t i = 0; i < n; ++i) {
    // Runs by point index, not by distance along the line: three points from width 0.2 to 0 get
    // 0.2, 0.1 and 0 however they are spaced. The check for n < 2 keeps the divisor above zero.
    const float t = static_cast<float>(i) / static_cast<float>(n - 1);
    widths[i] = Mathf::Lerp(startWidth, endWidth, t);
    const Color c = Lerp(startColor, endColor, t);
    colors[i] = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
  }
  SDL_Texture* texture = material.texture.empty() ? nullptr : context.Texture(material.texture);
  context.DrawStrip(points, widths, colors, texture, material.textureOffset.x, material.textureScale.x);
}

}  // namespace engine
