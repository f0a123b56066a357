#pragma once
// A laser beam: its texture scrolls every frame and, each time it is enabled, its tint fades from half alpha to
// nothing in 0.25 s of game time (counted in fixed steps).
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class LineRenderer;
}

class LaserFade : public engine::Component {
  ENGINE_COMPONENT(LaserFade)
  /// The line on its own object, taken when created.
  engine::Ref<engine::LineRenderer> lineR;
  /// Texture units scrolled per second of game time.
  engine::Vec2 uvAnimationRate{1, 0};
  engine::Vec2 uvOffset{0, 0};
  /// Fade progress per second of game time (1 / 0.25 s).
  static constexpr float kFadeRate = 4;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void Reflect(engine::Fields& f) override;

 private:
  engine::Routine Fade();
};
