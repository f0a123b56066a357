#pragma once
// A prop that idles and now and then plays one of its active animations: wait a random delay, play one active state
// to its end, go back to idle, and again.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace Vantor {
class Animation_Helper;
}

class Animate_Periodic : public engine::Component {
  ENGINE_COMPONENT(Animate_Periodic)
  /// The states played in turn, one picked at random each time.
  std::vector<std::string> _animationActiveNames;
  std::string _animationIdleName;
  /// Seconds of game time between two active plays: min (x) and max (y), both included.
  engine::Vec2 _animationDelayMinMax{1, 1};
  /// The helper added to its own object when created.
  engine::Ref<Vantor::Animation_Helper> _animator;

  void Awake() override;
  void Start() override;
  void Reflect(engine::Fields& f) override;
  /// A delay drawn from _animationDelayMinMax (shared generator).
  float GetDelay() const;

 private:
  engine::Routine Loop();
};
