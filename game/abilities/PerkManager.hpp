#pragma once
// The level's perks and every perk query the level core, units and towers read. Buying perks is not written yet,
// so no bought perk feeds the queries: with no manager (every level so far) each query answers the no-perk value,
// 0 or a new empty list (callers treat missing entries as 0), and the record adjusters leave records unchanged.
// With a manager the tower queries answer its global tower modifier, which nothing in the game sets; tests set it
// to check how the terms enter a tower's stats.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/abilities/PerkTowerModifier.hpp"
#include "game/units/Dot.hpp"
#include "game/units/InstantKill.hpp"
#include "game/units/Slow.hpp"
#include "game/units/Stun.hpp"

namespace Vantor {

class PerkManager : public engine::Component {
  ENGINE_COMPONENT(PerkManager)
  /// The part added to every tower query, whatever the template.
  PerkTowerModifier globalTowerModifier;

  /// The level's perk manager; none while the level has none.
  static inline engine::Ref<PerkManager> instance;

  /// Start-up, by the level controller after the resource manager: registers as instance.
  void Init();

  // Level-wide queries.
  /// Bonus to the life cap.
  static int GetLifeCapModifier();
  /// Bonus life regenerated per second.
  static float GetLifeRegenModifier();
  /// Extra life per cleared wave.
  static int GetLifeWaveClearedModifier();
  /// Per-resource multipliers (new lists): regeneration, every gain, kills, cleared waves, resource towers.
  static std::vector<float> GetRscRegen();
  static std::vector<float> GetRscGain();
  static std::vector<float> GetRscCreepKilled();
  static std::vector<float> GetRscWaveCleared();
  static std::vector<float> GetRscTowerGain();
  static float GetEnergyRegenModifier();
  static float GetEnergyCapModifier();
  static float GetEnergyCreepKilledModifier();
  static float GetEnergyWaveClearedModifier();

  // Tower queries by template id: terms added to the tower's own values.
  static float GetTowerHP(int templateID);
  static float GetTowerHPRegen(int templateID);
  static float GetTowerHPStagger(int templateID);
  static float GetTowerShield(int templateID);
  static float GetTowerShieldRegen(int templateID);
  static float GetTowerShieldStagger(int templateID);
  static float GetTowerDamage(int templateID);
  static float GetTowerCD(int templateID);
  static float GetTowerClipSize(int templateID);
  static float GetTowerReloadDuration(int templateID);
  static float GetTowerRange(int templateID);
  static float GetTowerAOERadius(int templateID);
  static float GetTowerHit(int templateID);
  /// Always 0: no perk changes a tower's dodge.
  static float GetTowerDodge(int templateID);
  static float GetTowerCritChance(int templateID);
  static float GetTowerCritMultiplier(int templateID);
  static float GetTowerShieldBreakMultiplier(int templateID);
  static float GetTowerShieldPierceMultiplier(int templateID);

  // Record adjusters: the record with the perk bonuses of tower template (type 0) or ability (type 2) `ID`.
  static Stun ModifyStunWithPerkBonus(Stun stun, int ID, int type = 0);
  static Slow ModifySlowWithPerkBonus(Slow slow, int ID, int type = 0);
  static Dot ModifyDotWithPerkBonus(Dot dot, int ID, int type = 0);
  static InstantKill ModifyInstantKillWithPerkBonus(InstantKill instantKill, int ID, int type = 0);
};

}  // namespace Vantor
