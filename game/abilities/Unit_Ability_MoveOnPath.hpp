#pragma once
// Sends a cast ability instance travelling in a straight line until the instance ends, so that a sweeping ability
// crosses the field towards the first unit it found.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Routine.hpp"

class Unit_Ability_MoveOnPath : public engine::Component {
  ENGINE_COMPONENT(Unit_Ability_MoveOnPath)
  /// Units per second.
  float _moveSpeed = 0;

  /// Starts travelling at _moveSpeed along `moveDirection` (normalised by the caller).
  void Begin(const engine::Vec3& moveDirection);
  /// Every frame, Move(speed x frame time, direction); runs until the object is deactivated.
  engine::Routine MoveRoutine(float speed, engine::Vec3 direction);
  /// Moves towards position + direction x 10 by at most maxDistance.
  void Move(float maxDistance, const engine::Vec3& direction);
  void Reflect(engine::Fields& f) override;
};
