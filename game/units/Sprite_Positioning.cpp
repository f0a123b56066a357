/*
 * Turns an object's z into a sorting order on every update, after a single lookup of the sprite
 * and particles at creation.
 */
#include "game/units/Sprite_Positioning.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"


namespace Vantor {

void Sprite_Positioning::InitializeSprites() {
  // A sprite that is already set is kept; the search below the object runs only without one.
  if (!_sprite.get()) _sprite = gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
  _thisT = gameObject();
  _particlesInUse = _particles.get() != nullptr;
  if (_particlesInUse) _particleRenderer = _particles;
}

void Sprite_Positioning::SortSprite() {
  // The sorting order is a 16-bit value in the game's data; the largest modifier must not wrap round.
  float z = transform().position().z;
  // With modifier 10, a z of 1.239 gives 10 - 123 = -113, and a z of -400 gives 40010, which is
  // capped to 32767.
  long order = static_cast<long>(_orderModifier) - static_cast<long>(std::trunc(z * 100));
  int capped = static_cast<int>(std::min(order, 32767L));
  if (engine::SpriteRenderer* sprite = _sprite.get()) sprite->sortingOrder = capped;
  if (_particlesInUse)
    if (engine::ParticleSystem* particles = _particleRenderer.get())
      particles->sortingOrder = capped + _particleOrderModifier;
}

void Sprite_Positioning::Reflect(engine::Fields& f) {
  Component::Reflect(f);
  f("_sprite", _sprite)("_orderModifier", _orderModifier)("_particles", _particles)(
      "_particleOrderModifier", _particleOrderModifier);
}

}  // namespace Vantor
