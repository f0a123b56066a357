#pragma once
// The end-of-level screen: victory or defeat, the stars earned, and the next, restart and menu buttons. Only what
// the level controller calls so far; no level shows one yet.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace Vantor {

class UIGameOver : public engine::Component {
  ENGINE_COMPONENT(UIGameOver)
  /// The level's game-over screen; none while the level has none.
  static inline engine::Ref<UIGameOver> instance;

  /// Lights one star icon per star earned (0 to 3). Nothing yet.
  static void ShowVictory(int /*stars*/) {}
};

}  // namespace Vantor
