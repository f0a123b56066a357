#pragma once
// Lines and trails draw the same kind of strip: width and colour run evenly from the first point to the last, the
// material tints it and may texture it.
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Material.hpp"

namespace engine {

class RenderContext;

void DrawGradientStrip(RenderContext& context, const std::vector<Vec3>& points, float startWidth, float endWidth,
                       const Color& startColor, const Color& endColor, const Material& material);

}  // namespace engine
