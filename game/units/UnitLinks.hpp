#pragma once
// What a unit asks of the rest of the game (the hub, the pool, perks, creeps, abilities, presentation), gathered
// in one place so that Unit itself reads as its own rules.
#include <string>

#include "engine/core/Math.hpp"
#include "game/units/Dot.hpp"
#include "game/units/InstantKill.hpp"
#include "game/units/Slow.hpp"
#include "game/units/Stun.hpp"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace Vantor {

class Unit;

namespace UnitLinks {

/// Raises the hub's OnUnitDamaged for the health bars.
void RaiseUnitDamaged(Unit* unit);
/// The ground and flying creep layers.
int LayerCreep();
int LayerCreepF();
/// The unit is a creep whose `flying` flag is set.
bool IsFlyingCreep(const Unit& unit);
/// Takes a copy of `effect` from the object pool (activeDuration -1: until handed back).
void PoolSpawn(engine::GameObject& effect, const engine::Vec3& pos, const engine::Quat& rot, float activeDuration,
               int numberOfPooledObjects);
/// Hands the unit's object back to the object pool.
void PoolUnspawn(engine::GameObject& object);
/// The shoot-point animator on `point`, or nullptr.
engine::Component* FindShootPointAnimator(const engine::GameObject& point);
/// The ranged range `r` widened by the unit's available attack-replacing abilities.
float AbilityRange(const Unit& unit, float r);
/// Starts the unit's special abilities of level 0.
void StartAbility(Unit& unit);
/// Floating text at a level position.
void ShowText(const engine::Vec3& pos, const std::string& text, const engine::Color& color, float scale);
void PlayAudioSpawn(Unit& unit);

/// The perk manager's tower queries by template id: 0 (or the record unchanged) when no perk applies.
namespace Perks {
/// The perk manager does not answer tower queries yet: until it does, every tower reads these terms, all 0 in
/// play (tests set them to check how the terms enter the stats).
struct InterimTowerTerms {
  float HP = 0, HPRegen = 0, HPStagger = 0, Shield = 0, ShieldRegen = 0, ShieldStagger = 0, Damage = 0, CD = 0,
        ClipSize = 0, ReloadDuration = 0, Range = 0, AOERadius = 0, Hit = 0, Dodge = 0, CritChance = 0,
        CritMultiplier = 0, ShieldBreakMultiplier = 0, ShieldPierceMultiplier = 0;
};
InterimTowerTerms& Interim();

float GetTowerHP(int templateID);
float GetTowerHPRegen(int templateID);
float GetTowerHPStagger(int templateID);
float GetTowerShield(int templateID);
float GetTowerShieldRegen(int templateID);
float GetTowerShieldStagger(int templateID);
float GetTowerDamage(int templateID);
float GetTowerCD(int templateID);
float GetTowerClipSize(int templateID);
float GetTowerReloadDuration(int templateID);
float GetTowerRange(int templateID);
float GetTowerAOERadius(int templateID);
float GetTowerHit(int templateID);
float GetTowerDodge(int templateID);
float GetTowerCritChance(int templateID);
float GetTowerCritMultiplier(int templateID);
float GetTowerShieldBreakMultiplier(int templateID);
float GetTowerShieldPierceMultiplier(int templateID);
Stun ModifyStunWithPerkBonus(Stun stun, int templateID);
Slow ModifySlowWithPerkBonus(Slow slow, int templateID);
Dot ModifyDotWithPerkBonus(Dot dot, int templateID);
InstantKill ModifyInstantKillWithPerkBonus(InstantKill instantKill, int templateID);
}  // namespace Perks

}  // namespace UnitLinks
}  // namespace Vantor
