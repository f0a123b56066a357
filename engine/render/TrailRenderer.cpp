/*
 * Records where the object has been and draws a strip through those points. LateUpdate ages and
 * adds points, newest at the front, and Draw reads them in that order, so the start width and
 * colour sit at the object.
 */
#include "engine/render/TrailRenderer.hpp"

#include <cassert>

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Strip.hpp"

namespace engine {

Vec3 TrailRenderer::GetPosition(int index) const {
  assert(index >= 0 && index < positionCount() && "trail point index out of range");
  return points_[static_cast<size_t>(index)].position;
}

void TrailRenderer::LateUpdate() {
  double now = Time::time();
  std::erase_if(points_, [&](const Point& p) { return now - p.born > time; });
  if (!emitting) return;
  Vec3 here = transform().position();
  // Distance is taken from the last recorded point, so slow movement adds up: at 0.02 a frame and
  // a minimum of 0.05, a point comes every third frame.
  if (points_.empty() || Vector::Distance(points_.front().position, here) >= minVertexDistance)
    points_.insert(points_.begin(), Point{here, now});
}

void TrailRenderer::Draw(RenderContext& context) {
  if (points_.empty()) return;
  std::vector<Vec3> points;
  points.reserve(points_.size() + 1);
  points.push_back(transform().position());  // the head follows the object exactly
  // Recorded points lying on the head are skipped until one differs, which avoids a strip starting
  // with zero length. If none differs, a single point remains and nothing is drawn.
  for (const auto& p : points_)
    if (points.size() > 1 || Vector::Distance(p.position, points[0]) > 1e-5f) points.push_back(p.position);
  DrawGradientStrip(context, points, startWidth, endWidth, startColor, endColor, material);
}

void TrailRenderer::Reflect(Fields& f) {
  Renderer::Reflect(f);
  f("time", time)("startWidth", startWidth)("endWidth", endWidth)("startColor", startColor)("endColor", endColor)(
      "minVertexDistance", minVertexDistance)("emitting", emitting);
}

}  // namespace engine
