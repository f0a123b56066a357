/*
 * Draws an editable list of points as one gradient strip. Draw takes a fresh copy from
 * WorldPoints, moved to world space and closed if wanted. The stored points stay as they were set.
 */
#include "engine/render/LineRenderer.hpp"

#include <cassert>

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Strip.hpp"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
  if (count < 0) count = 0;
  // Growing from {A, B} to 4 gives {A, B, B, B}, so the added points draw no stray line to the
  // origin.
  Vec3 fill = positions.empty() ? Vec3{0, 0, 0} : positions.back();
  positions.resize(static_cast<size_t>(count), fill);
}

void LineRenderer::SetPosition(int index, const Vec3& position) {
  assert(index >= 0 && index < positionCount() && "line point index out of range");
  positions[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  assert(index >= 0 && index < positionCount() && "line point index out of range");
  return positions[static_cast<size_t>(index)];
}

std::vector<Vec3> LineRenderer::WorldPoints() const {
  std::vector<Vec3> points = positions;
  if (!useWorldSpace)
    for (auto& p : points) p = transform().TransformPoint(p);
  // With two points a closing segment would only run back over the first; {A, B, C} becomes {A, B,
  // C, A}.
  if (loop && points.size() > 2) points.push_back(points.front());
  return points;
}

void LineRenderer::Draw(RenderContext& context) {
  std::vector<Vec3> points = WorldPoints();
  DrawGradientStrip(context, points, startWidth, endWidth, startColor, endColor, material);
}

void LineRenderer::Reflect(Fields& f) {
  Renderer::Reflect(f);
  f("positions", positions)("useWorldSpace", useWorldSpace)("startWidth", startWidth)("endWidth", endWidth)(
      "startColor", startColor)("endColor", endColor)("loop", loop);
}

}  // namespace engine
