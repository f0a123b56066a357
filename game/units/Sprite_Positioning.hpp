#pragma once
// Depth sorting for a sprite that is not a unit's (shoot objects, props): each frame its sorting order follows the
// object's world z, farther back (larger z) drawn behind, with an authored offset; particles below it can follow
// with their own offset.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace Vantor {

class Sprite_Positioning : public engine::Component {
  ENGINE_COMPONENT(Sprite_Positioning)
  /// The sorted sprite; the first one below the object when not set.
  engine::Ref<engine::SpriteRenderer> _sprite;
  engine::Ref<engine::GameObject> _thisT;  // own object, taken at creation
  /// Added to the order; a missile in flight raises it to draw on top.
  int _orderModifier = 0;
  engine::Ref<engine::ParticleSystem> _particles;  // optional
  int _particleOrderModifier = 0;
  engine::Ref<engine::ParticleSystem> _particleRenderer;  // the renderer of _particles (the system draws itself)
  bool _particlesInUse = false;

  void Awake() override { InitializeSprites(); }
  void Update() override { SortSprite(); }

  /// Finds the sprite when not set, takes the own object and the particles' renderer.
  void InitializeSprites();
  /// Order = _orderModifier - trunc(z * 100), at most 32767; particles get order + _particleOrderModifier.
  void SortSprite();

  void Reflect(engine::Fields& f) override;
};

}  // namespace Vantor
