#pragma once
// Sways its object: every few seconds it picks a random angle about one axis and turns towards it.
#include "engine/core/Component.hpp"
#include "engine/core/EnumNames.hpp"
#include "engine/core/Math.hpp"

enum class _Axis { X = 0, Y = 1, Z = 2 };
ENGINE_ENUM_NAMES(_Axis, {{_Axis::X, "X"}, {_Axis::Y, "Y"}, {_Axis::Z, "Z"}})

class RandomRotate : public engine::Component {
  ENGINE_COMPONENT(RandomRotate)
  _Axis rotateAxis = _Axis::X;
  /// Degrees: the range of the random angle.
  float min = -30;
  float max = 30;
  /// The local rotation it turns towards.
  engine::Quat targetRot = engine::Quaternion::identity;
  /// Turning rate: the slerp factor per second; 3, 4 or 5 once the loop has started.
  float rotateSpeed = 0;

  void Start() override;
  void Update() override;
  void Reflect(engine::Fields& f) override;

 private:
  engine::Routine Sway();
};
