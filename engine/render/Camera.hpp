#pragma once
// An orthographic camera over the ground (x-z plane). It looks forward and down at 45 degrees, drawn without
// foreshortening: screen right is world +x and screen up is world +z plus height +y, so a unit higher is drawn a
// unit further up. The camera's own rotation is not used; moving it along its view direction (0, -1, 1) leaves the
// picture unchanged. Screen space: pixels, origin bottom-left, y up; viewport: 0..1 over the camera's rect; the z of
// screen and viewport points is the depth along the view direction in world units from the camera.
#include "engine/core/Component.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ray.hpp"
#include "engine/render/Draw2D.hpp"

namespace engine {

class Camera : public Component {
  ENGINE_COMPONENT(Camera)
 public:
  /// Half the visible height in world units (smaller = zoomed in).
  float orthographicSize = 5;
  /// The part of the screen it draws to, 0..1 (x, y = bottom-left).
  Rect rect{0, 0, 1, 1};
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  /// Cameras draw in ascending depth; Camera::main() is the one tagged "MainCamera", else the first enabled.
  float depth = 0;

  /// The main camera of the current world, or nullptr.
  static Camera* main();

  /// Unit direction the camera looks along.
  static Vec3 viewDirection();
  /// Width / height of the camera's pixel rect.
  float aspect() const;
  /// The camera's rect in screen pixels.
  Rect pixelRect() const;

  Vec3 WorldToViewportPoint(const Vec3& world) const;
  Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
  Vec3 ScreenToViewportPoint(const Vec3& screen) const;
  /// The ray through a screen point, starting on the camera's plane and going along the view direction.
  Ray ScreenPointToRay(const Vec2& screen) const;
  Ray ViewportPointToRay(const Vec2& viewport) const;
  /// Screen pixels per world unit.
  float pixelsPerUnit() const;

  void Reflect(Fields& f) override;
};

}  // namespace engine
