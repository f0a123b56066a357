#include "game/abilities/PerkManager.hpp"

namespace Vantor {

namespace {
// A term of the tower modifiers that apply to every template; 0 without a manager.
template <class Term>
float TowerTerm(Term term) {
  const PerkManager* manager = PerkManager::instance.get();
  return manager ? term(manager->globalTowerModifier) : 0.0f;
}
}  // namespace

void PerkManager::Init() { instance = this; }

int PerkManager::GetLifeCapModifier() { return 0; }
float PerkManager::GetLifeRegenModifier() { return 0; }
int PerkManager::GetLifeWaveClearedModifier() { return 0; }
std::vector<float> PerkManager::GetRscRegen() { return {}; }
std::vector<float> PerkManager::GetRscGain() { return {}; }
std::vector<float> PerkManager::GetRscCreepKilled() { return {}; }
std::vector<float> PerkManager::GetRscWaveCleared() { return {}; }
std::vector<float> PerkManager::GetRscTowerGain() { return {}; }
float PerkManager::GetEnergyRegenModifier() { return 0; }
float PerkManager::GetEnergyCapModifier() { return 0; }
float PerkManager::GetEnergyCreepKilledModifier() { return 0; }
float PerkManager::GetEnergyWaveClearedModifier() { return 0; }

float PerkManager::GetTowerHP(int) {
  return TowerTerm([](const PerkTowerModifier& m) { return m.HP; });
}
float PerkManager::GetTowerHPRegen(int) {
  return TowerTerm([](const PerkTowerModifier& m) { return m.HPRegen; });
}
float PerkManager::GetTowerHPStagger(int) {
  return TowerTerm([](const PerkTowerModifier& m) { return m.HPStagger; });
}
float PerkManager::GetTowerShield(int) {
  return TowerTerm([](const PerkTowerModifier& m) { return m.shield; });
}
float PerkManager::GetTowerShieldRegen(int) {
  return TowerTerm([](const PerkTowerModifier& m) { return m.shieldRegen; });
}
float PerkManager::GetTowerShieldStagger(int) {
  return TowerTerm([](const PerkTowerModifier& m) { return m.shieldStagger; });
}
float PerkManager::GetTowerDamage(int) {
  return TowerTerm([](const PerkTowerModifier& m) { return m.stats.meleeDamageMin; });
}
float PerkManager::GetTowerCD(int) {
  return TowerTerm([](const PerkTowerModifier& m) { return m.stats.meleeCoolDown; });
}
float PerkManager::GetTowerClipSize(int) {
  return TowerTerm([](const PerkTowerModifier& m) { return m.stats.clipSize; });
}
float PerkManager::GetTowerReloadDuration(int) {
  return TowerTerm([](const PerkTowerModifier& m) { return m.stats.reloadDuration; });
}
float PerkManager::GetTowerRange(int) {
  return TowerTerm([](const PerkTowerModifier& m) { return m.stats.projectileRange; });
}
float PerkManager::GetTowerAOERadius(int) {
  return TowerTerm([](const PerkTowerModifier& m) { return m.stats.aoeRadius; });
}
float PerkManager::GetTowerHit(int) {
  return TowerTerm([](const PerkTowerModifier& m) { return m.stats.hit; });
}
float PerkManager::GetTowerDodge(int) { return 0; }
float PerkManager::GetTowerCritChance(int) {
  return TowerTerm([](const PerkTowerModifier& m) { return m.stats.crit.chance; });
}
float PerkManager::GetTowerCritMultiplier(int) {
  return TowerTerm([](const PerkTowerModifier& m) { return m.stats.crit.dmgMultiplier; });
}
float PerkManager::GetTowerShieldBreakMultiplier(int) {
  return TowerTerm([](const PerkTowerModifier& m) { return m.stats.shieldBreak; });
}
float PerkManager::GetTowerShieldPierceMultiplier(int) {
  return TowerTerm([](const PerkTowerModifier& m) { return m.stats.shieldPierce; });
}

Stun PerkManager::ModifyStunWithPerkBonus(Stun stun, int, int) { return stun; }
Slow PerkManager::ModifySlowWithPerkBonus(Slow slow, int, int) { return slow; }
Dot PerkManager::ModifyDotWithPerkBonus(Dot dot, int, int) { return dot; }
InstantKill PerkManager::ModifyInstantKillWithPerkBonus(InstantKill instantKill, int, int) { return instantKill; }

}  // namespace Vantor
