#pragma once
// A fading strip behind a moving object: a point is recorded each frame the object has moved minVertexDistance,
// and points older than `time` seconds of game time are dropped.
#include <vector>

#include "engine/render/Renderer.hpp"

namespace engine {

class TrailRenderer : public Renderer {
  ENGINE_COMPONENT(TrailRenderer)
 public:
  /// Seconds a point lives.
  float time = 0.5f;
  float startWidth = 0.2f, endWidth = 0;
  Color startColor = Color::White(), endColor = Color::Clear();
  float minVertexDistance = 0.05f;
  /// Stops recording new points (existing ones still age).
  bool emitting = true;

  /// Forgets every point (after a pooled object is moved far away).
  void Clear() { points_.clear(); }
  int positionCount() const { return static_cast<int>(points_.size()); }
  /// Newest point first.
  Vec3 GetPosition(int index) const;
  void LateUpdate() override;
  void OnEnable() override { Clear(); }
  void Draw(RenderContext& context) override;

  void Reflect(Fields& f) override;

 private:
  struct Point {
    Vec3 position;
    double born;
  };
  std::vector<Point> points_;  // newest first
};

}  // namespace engine
