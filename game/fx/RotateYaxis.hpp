#pragma once
// Spins its object about the world's vertical axis, speed x 35 degrees per second of game time.
#include "engine/core/Component.hpp"

class RotateYaxis : public engine::Component {
  ENGINE_COMPONENT(RotateYaxis)
  float speed = 5;
  static constexpr float kDegreesPerSpeed = 35;

  void Update() override;
  void Reflect(engine::Fields& f) override;
};
