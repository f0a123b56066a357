#pragma once
// The floating number shown over an attacker that dropped Pounamu: a pooled effect that shows the reward, plays
// "Anim_Effect_Greenstone" and goes back to the pool when the animation ends.
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Animator;
class Text;
}  // namespace engine

class UI_PounamuEffect : public engine::Component {
  ENGINE_COMPONENT(UI_PounamuEffect)
  static constexpr std::string_view kAnimation = "Anim_Effect_Greenstone";

  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::Text> _text;

  /// Shows `reward` and plays the effect; the effect returns itself to the pool when it ends.
  void PounamuReward(int reward);
  /// Returns the effect object to the pool.
  void EndAnimation();

  void Reflect(engine::Fields& f) override;

 private:
  engine::Routine EndAfter(float seconds);
};
