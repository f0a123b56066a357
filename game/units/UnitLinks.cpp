/*
 * Passes a unit's requests on to static functions of the hub and the object pool, and answers
 * questions about components by looking at the object itself. The tower perk queries ignore the
 * template id and read one shared record of terms. That record is the only state kept here, so a
 * change to it reaches the next query of every tower.
 */
#include "game/units/UnitLinks.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/core/ObjectPoolManager.hpp"
#include "game/core/Vantor.hpp"
#include "game/creeps/UnitCreep.hpp"
#include "game/units/Unit.hpp"

namespace Vantor::UnitLinks {

void RaiseUnitDamaged(Unit* unit) { Vantor::OnUnitDamaged(unit); }
int LayerCreep() { return Vantor::GetLayerCreep(); }
int LayerCreepF() { return Vantor::GetLayerCreepF(); }
// A unit without an object, or without a UnitCreep on that object, counts as not flying.
bool IsFlyingCreep(const Unit& unit) {
  const auto* creep = unit.gameObject() ? unit.gameObject()->GetComponent<UnitCreep>() : nullptr;
  return creep && creep->flying;
}

// The spawned copy is not returned, so this suits effects the caller need not touch again.
void PoolSpawn(engine::GameObject& effect, const engine::Vec3& pos, const engine::Quat& rot, float activeDuration,
               int numberOfPooledObjects) {
  ObjectPoolManager::Spawn(&effect, pos, rot, activeDuration, numberOfPooledObjects);
}

void PoolUnspawn(engine::GameObject& object) { ObjectPoolManager::Unspawn(&object); }

engine::Component* FindShootPointAnimator(const engine::GameObject& point) {
  // Matches the exact type name, and the first match in component order wins. The component still
  // belongs to `point`.
  for (const auto& c : point.components())
    if (c->TypeName() == "AnimatedDefender") return c.get();
  return nullptr;
}

float AbilityRange(const Unit&, float r) { return r; }
void StartAbility(Unit&) {}
void ShowText(const engine::Vec3&, const std::string&, const engine::Color&, float) {}
void PlayAudioSpawn(Unit&) {}

namespace Perks {
InterimTowerTerms& Interim() {
  // Built with all terms 0 on the first call and kept until the program ends, so a test that sets
  // a term must reset it.
  static InterimTowerTerms terms;
  return terms;
}
float GetTowerHP(int) { return Interim().HP; }
float GetTowerHPRegen(int) { return Interim().HPRegen; }
float GetTowerHPStagger(int) { return Interim().HPStagger; }
float GetTowerShield(int) { return Interim().Shield; }
float GetTowerShieldRegen(int) { return Interim().ShieldRegen; }
float GetTowerShieldStagger(int) { return Interim().ShieldStagger; }
float GetTowerDamage(int) { return Interim().Damage; }
float GetTowerCD(int) { return Interim().CD; }
float GetTowerClipSize(int) { return Interim().ClipSize; }
float GetTowerReloadDuration(int) { return Interim().ReloadDuration; }
float GetTowerRange(int) { return Interim().Range; }
float GetTowerAOERadius(int) { return Interim().AOERadius; }
float GetTowerHit(int) { return Interim().Hit; }
float GetTowerDodge(int) { return Interim().Dodge; }
float GetTowerCritChance(int) { return Interim().CritChance; }
float GetTowerCritMultiplier(int) { return Interim().CritMultiplier; }
float GetTowerShieldBreakMultiplier(int) { return Interim().ShieldBreakMultiplier; }
float GetTowerShieldPierceMultiplier(int) { return Interim().ShieldPierceMultiplier; }
// Record in and out by value: the caller's own record stays untouched and only the result counts.
Stun ModifyStunWithPerkBonus(Stun stun, int) { return stun; }
Slow ModifySlowWithPerkBonus(Slow slow, int) { return slow; }
Dot ModifyDotWithPerkBonus(Dot dot, int) { return dot; }
InstantKill ModifyInstantKillWithPerkBonus(InstantKill instantKill, int) { return instantKill; }
}  // namespace Perks

}  // namespace Vantor::UnitLinks
