/*
 * Moves the object each frame by a sine-shaped speed, with a random phase so that copies do not
 * bob together.
 */
#include "game/fx/Hover.hpp"

#include <cmath>

#include "engine/core/Fields.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

void Hover::Start() { offset = engine::Random::Range(-5.0f, 5.0f); }

void Hover::Update() {
  // Scaled by frame time, so kAmplitude is a peak speed; one cycle lasts 2π / 6.5, about 0.97 s.
  const float step = kAmplitude * std::sin(engine::Time::time() * kFrequency + offset) * engine::Time::deltaTime();
  transform().Translate(transform().up() * step);
}

void Hover::Reflect(engine::Fields& f) {
  Component::Reflect(f);
  f("offset", offset);
}
