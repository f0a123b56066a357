/*
 * Turns the object a little in each Update, scaled by the frame's length so the spin does not
 * depend on the frame rate.
 */
#include "game/fx/RotateYaxis.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

void RotateYaxis::Update() {
  const float degrees = speed * kDegreesPerSpeed * engine::Time::deltaTime();
  engine::Transform& t = transform();
  // Multiplying the step from the left turns about the fixed up axis, not the object's own tilted
  // one.
  t.SetRotation(engine::Quaternion::AngleAxis(degrees, engine::Vector::up) * t.rotation());
}

void RotateYaxis::Reflect(engine::Fields& f) {
  Component::Reflect(f);
  f("speed", speed);
}
