#pragma once
// A strip through a list of points (lasers, beams, paths), of a width that goes from startWidth to endWidth and a
// colour from startColor to endColor, drawn with the material's texture, offset and tint.
#include <vector>

#include "engine/render/Renderer.hpp"

namespace engine {

class LineRenderer : public Renderer {
  ENGINE_COMPONENT(LineRenderer)
 public:
  std::vector<Vec3> positions;
  /// Points are world positions; otherwise local to the object.
  bool useWorldSpace = true;
  float startWidth = 0.1f, endWidth = 0.1f;
  Color startColor = Color::White(), endColor = Color::White();
  bool loop = false;

  int positionCount() const { return static_cast<int>(positions.size()); }
  /// Grows with copies of the last point (or the origin) or drops points from the end.
  void SetPositionCount(int count);
  /// Asserts on a bad index.
  void SetPosition(int index, const Vec3& position);
  Vec3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vec3>& points) { positions = points; }
  void SetWidth(float start, float end) { startWidth = start; endWidth = end; }
  void SetColors(const Color& start, const Color& end) { startColor = start; endColor = end; }
  /// The points in world space.
  std::vector<Vec3> WorldPoints() const;
  void Draw(RenderContext& context) override;

  void Reflect(Fields& f) override;
};

}  // namespace engine
