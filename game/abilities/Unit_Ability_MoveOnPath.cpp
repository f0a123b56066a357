#include "game/abilities/Unit_Ability_MoveOnPath.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

namespace {
// How far ahead the step aims: far beyond any one frame's step, so the step is never cut short.
constexpr float kAimAhead = 10;
}  // namespace

void Unit_Ability_MoveOnPath::Begin(const engine::Vec3& moveDirection) {
  StartCoroutine(MoveRoutine(_moveSpeed, moveDirection));
}

engine::Routine Unit_Ability_MoveOnPath::MoveRoutine(float speed, engine::Vec3 direction) {
  while (true) {
    co_await engine::NextFrame{};
    Move(speed * engine::Time::deltaTime(), direction);
  }
}

void Unit_Ability_MoveOnPath::Move(float maxDistance, const engine::Vec3& direction) {
  const engine::Vec3 position = transform().position();
  transform().SetPosition(engine::Vector::MoveTowards(position, position + direction * kAimAhead, maxDistance));
}

void Unit_Ability_MoveOnPath::Reflect(engine::Fields& f) {
  Component::Reflect(f);
  f("_moveSpeed", _moveSpeed);
}
