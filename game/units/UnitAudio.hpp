#pragma once
// A unit's sound driver: groups of clips for its attacks, death, spawn, moves and building. Only what the unit
// calls so far; no template holds one until the sound comes.
#include "engine/core/Component.hpp"

namespace Vantor {

class UnitAudio : public engine::Component {
  ENGINE_COMPONENT(UnitAudio)
  /// Plays the spawn clip at once. Nothing yet.
  void PlayClipSpawn() {}
};

}  // namespace Vantor
