#pragma once
// A gentle bob along the object's own up axis, its phase drawn once per object.
#include "engine/core/Component.hpp"

class Hover : public engine::Component {
  ENGINE_COMPONENT(Hover)
  /// Phase offset in radians; drawn from -5..5 before the first frame.
  float offset = 0;
  static constexpr float kAmplitude = 0.018f;
  static constexpr float kFrequency = 6.5f;

  void Start() override;
  void Update() override;
  void Reflect(engine::Fields& f) override;
};
