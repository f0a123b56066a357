/*
 * Schedules a creep's death whenever this component is enabled. Awake looks up the creep first;
 * without one it logs a warning and OnEnable does nothing.
 */
#include "game/creeps/Creep_DeathTimer.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/Log.hpp"
#include "game/creeps/UnitCreep.hpp"

namespace Vantor {

void Creep_DeathTimer::Awake() {
  _creepToKill = GetComponent<UnitCreep>();
  if (!_creepToKill) engine::Log::Warning("Creep_DeathTimer on {} has no creep to kill", gameObject()->name());
}

void Creep_DeathTimer::OnEnable() {
  if (UnitCreep* creep = _creepToKill.get()) creep->DestroySelf(_timeTillDeath);
}

void Creep_DeathTimer::Reflect(engine::Fields& f) {
  Component::Reflect(f);
  f("_timeTillDeath", _timeTillDeath);
}

}  // namespace Vantor
