#pragma once
// The bobbing of a resource tower's pump: each frame it sits mag * |sin(time * speed)| below its rest position.
#include "engine/core/Component.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Math.hpp"

namespace Vantor {

class RscTowerPump : public engine::Component {
  ENGINE_COMPONENT(RscTowerPump)
  /// Angular speed of the bob, radians per second of game time.
  float speed = 5;
  /// Depth of the bob in world units.
  float mag = 1;

  void Start() override;
  void Update() override;
  void Reflect(engine::Fields& f) override;

 private:
  engine::Vec3 restPosition_{0, 0, 0};
};

}  // namespace Vantor
