#include "game/units/UnitLinks.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/core/ObjectPoolManager.hpp"
#include "game/core/Vantor.hpp"
#include "game/units/Unit.hpp"

namespace Vantor::UnitLinks {

void RaiseUnitDamaged(Unit* unit) { Vantor::OnUnitDamaged(unit); }
int LayerCreep() { return Vantor::GetLayerCreep(); }
int LayerCreepF() { return Vantor::GetLayerCreepF(); }
bool IsFlyingCreep(const Unit&) { return false; }

void PoolSpawn(engine::GameObject& effect, const engine::Vec3& pos, const engine::Quat& rot, float activeDuration,
               int numberOfPooledObjects) {
  ObjectPoolManager::Spawn(&effect, pos, rot, activeDuration, numberOfPooledObjects);
}

void PoolUnspawn(engine::GameObject& object) { ObjectPoolManager::Unspawn(&object); }

engine::Component* FindShootPointAnimator(const engine::GameObject& point) {
  for (const auto& c : point.components())
    if (c->TypeName() == "AnimatedDefender") return c.get();
  return nullptr;
}

float AbilityRange(const Unit&, float r) { return r; }
void StartAbility(Unit&) {}
void ShowText(const engine::Vec3&, const std::string&, const engine::Color&, float) {}
void InitializeSprites(Unit&) {}
void SortSprite(Unit&) {}
void PlayAudioSpawn(Unit&) {}

namespace Perks {
float GetTowerHP(int) { return 0; }
float GetTowerHPRegen(int) { return 0; }
float GetTowerHPStagger(int) { return 0; }
float GetTowerShield(int) { return 0; }
float GetTowerShieldRegen(int) { return 0; }
float GetTowerShieldStagger(int) { return 0; }
float GetTowerDamage(int) { return 0; }
float GetTowerCD(int) { return 0; }
float GetTowerClipSize(int) { return 0; }
float GetTowerReloadDuration(int) { return 0; }
float GetTowerRange(int) { return 0; }
float GetTowerAOERadius(int) { return 0; }
float GetTowerHit(int) { return 0; }
float GetTowerDodge(int) { return 0; }
float GetTowerCritChance(int) { return 0; }
float GetTowerCritMultiplier(int) { return 0; }
float GetTowerShieldBreakMultiplier(int) { return 0; }
float GetTowerShieldPierceMultiplier(int) { return 0; }
Stun ModifyStunWithPerkBonus(Stun stun, int) { return stun; }
Slow ModifySlowWithPerkBonus(Slow slow, int) { return slow; }
Dot ModifyDotWithPerkBonus(Dot dot, int) { return dot; }
InstantKill ModifyInstantKillWithPerkBonus(InstantKill instantKill, int) { return instantKill; }
}  // namespace Perks

}  // namespace Vantor::UnitLinks
