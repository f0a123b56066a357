#pragma once
// The floating number shown over an attacker that dropped Pounamu. Only what the attacker calls so far; the
// indicator's art and animation come with the item store.
#include "engine/core/Component.hpp"

class UI_PounamuEffect : public engine::Component {
  ENGINE_COMPONENT(UI_PounamuEffect)
  /// Shows `reward` and plays the effect. Nothing yet.
  void PounamuReward(int /*reward*/) {}
};
