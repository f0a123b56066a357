#pragma once
// A machine-gun muzzle flash: while enabled its renderer flickers every 0.05 s of game time, jittered around the
// muzzle point (0, 0, 0.5).
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Renderer;
}

class Blink_MGMuzzle : public engine::Component {
  ENGINE_COMPONENT(Blink_MGMuzzle)
  /// Largest jitter on each axis, in local units.
  float posOffset = 0.025f;
  /// Seconds between two toggles.
  static constexpr float kBlinkInterval = 0.05f;

  void Start() override;
  void OnEnable() override;
  void Reflect(engine::Fields& f) override;

 private:
  engine::Routine Flicker();
  engine::Ref<engine::Renderer> renderer_;
  bool started_ = false;
};
