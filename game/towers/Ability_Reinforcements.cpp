/*
 * Hands a barracks its template and slot count once, in Start; from then on the barracks spawns
 * and tracks the defenders by itself.
 */
#include "game/towers/Ability_Reinforcements.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/Log.hpp"
#include "game/towers/Barracks.hpp"
#include "game/units/Unit.hpp"

namespace {
// Long enough that a fallen reinforcement is never replaced within a level.
constexpr float kNoRespawn = 10000;
// Distance of each defender from the rally point.
constexpr float kRingRadius = 2;
}  // namespace

void Ability_Reinforcements::Start() {
  Barracks* barracks = Spawn.get();
  if (!barracks) {
    engine::Log::Error("Reinforcements on {} have no barracks to field them", gameObject()->name());
    return;
  }
  // This only adds the slots; they fill while the barracks' own IsActive is set.
  barracks->Init(UnitTemplate, UnitCount, kNoRespawn, 0, kRingRadius, nullptr, 0);
}

void Ability_Reinforcements::Reflect(engine::Fields& f) {
  Component::Reflect(f);
  f("UnitTemplate", UnitTemplate)("UnitCount", UnitCount)("Spawn", Spawn);
}
