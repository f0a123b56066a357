/*
 * A coroutine picks a target rotation and speed at random intervals, and Update turns towards them
 * every frame. The two share only targetRot and rotateSpeed.
 */
#include "game/fx/RandomRotate.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

void RandomRotate::Start() { StartCoroutine(Sway()); }

engine::Routine RandomRotate::Sway() {
  co_await engine::WaitForSeconds{engine::Random::Range(1.0f, 5.0f)};
  while (true) {
    // The integer upper bound is excluded, so 6 is never drawn.
    rotateSpeed = static_cast<float>(engine::Random::Range(3, 6));
    const float angle = engine::Random::Range(min, max);
    engine::Vec3 euler(0);
    // The enum's values serve as component indices; the other two angles stay 0.
    euler[static_cast<int>(rotateAxis)] = angle;
    targetRot = engine::Quaternion::Euler(euler);
    co_await engine::WaitForSeconds{engine::Random::Range(3.0f, 5.0f)};
  }
}

void RandomRotate::Update() {
  const float step = engine::Time::deltaTime() * rotateSpeed;
  // Covers a share of the remaining angle, so the turn slows near the target: at speed 4 and 0.02
  // s, 8% per frame.
  transform().SetLocalRotation(engine::Quaternion::Slerp(transform().localRotation(), targetRot, step));
}

void RandomRotate::Reflect(engine::Fields& f) {
  Component::Reflect(f);
  f("rotateAxis", rotateAxis)("min", min)("max", max)("rotateSpeed", rotateSpeed);
}
