#pragma once
// Where the creep's life cycle reaches parts of the game that come with later work: hand-to-hand combat, the hero
// manager, the audio manager and the Pounamu indicator. Each owner sets its hook at static initialisation; an unset
// hook is skipped, as when the level has no such manager.
#include <functional>

#include "engine/core/Math.hpp"

namespace engine {
class GameObject;
}

namespace Vantor {

class UnitCreep;

struct CreepHooks {
  /// Starts the creep's scan, combat and melee-approach routines for its type (Init, after the target mask is set).
  std::function<void(UnitCreep& creep)> startCombatRoutines;
  /// The per-frame melee claim of a walking creep by nearby defenders.
  std::function<void(UnitCreep& creep)> meleeClaim;
  /// The hero manager gains `experience` from a kill at `position`.
  std::function<void(int experience, const engine::Vec3& position)> heroExperience;
  /// A boss entered play: the music switches to the boss track.
  std::function<void()> bossEntered;
  /// A defender was chosen by the player: its barracks begins setting the rally point.
  std::function<void(UnitCreep& defender)> defenderSelected;
  /// The floating Pounamu indicator shows `amount`.
  std::function<void(engine::GameObject& indicator, int amount)> showPounamu;

  /// The process-wide hooks.
  static CreepHooks& Get();
};

}  // namespace Vantor
