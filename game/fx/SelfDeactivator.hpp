#pragma once
// Ends a short-lived effect: `duration` seconds of game time after it is enabled, its object goes back to the pool
// (or is removed when it does not come from one).
#include "engine/core/Component.hpp"

class SelfDeactivator : public engine::Component {
  ENGINE_COMPONENT(SelfDeactivator)
  bool useObjectPool = true;
  /// Seconds of game time.
  float duration = 1;

  void OnEnable() override;
  void Reflect(engine::Fields& f) override;

 private:
  engine::Routine Expire();
};
