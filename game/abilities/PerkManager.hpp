#pragma once
// The level's perks: which can be bought now, buying them with the level's resources, remembering bought perks in
// the saved progress (enableSave / enableLoad) and buying them again, free, at the start of later levels, and
// every perk query the rest of the game reads. Queries answer the no-perk value (0, a new empty list, a record of
// zeros) when no perk applies or the level has no perk manager. Tower and ability queries answer the global
// modifier's term plus the term of the modifier for that template or ability.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/abilities/Ability.hpp"
#include "game/abilities/Perk.hpp"
#include "game/abilities/PerkAbilityModifier.hpp"
#include "game/abilities/PerkTowerModifier.hpp"
#include "game/units/Dot.hpp"
#include "game/units/InstantKill.hpp"
#include "game/units/Slow.hpp"
#include "game/units/Stun.hpp"

namespace Vantor {

class Unit;

class PerkManager : public engine::Component {
  ENGINE_COMPONENT(PerkManager)
  /// Purchases made in this level, the free re-purchases at start-up included.
  int perkPoint = 0;
  /// Perk IDs left out of this level (authored).
  std::vector<int> unavailableIDList;
  /// IDs of the perks taken from the table.
  std::vector<int> availableIDList;
  /// IDs of bought perks, each once, in order of first purchase; loading appends to it.
  std::vector<int> purchasedIDList;
  /// The level's perks (clones of the table's).
  std::vector<Perk> perkList;
  bool init = false;
  /// Write bought perks to, and read them from, the saved progress.
  bool enableSave = false;
  bool enableLoad = false;
  /// Extra towers and abilities for the level; no perk fills them.
  std::vector<engine::Ref<Unit>> unlockedTowerList;
  std::vector<Ability> unlockedAbilityList;
  // Level-wide bonuses, authored with the level (no perk kind changes them).
  int lifeCap = 0;
  float lifeRegen = 0;
  int lifeWaveClearedBonus = 0;
  /// Per-resource multipliers: authored, then one 0 per resource appended at start-up.
  std::vector<float> rscRegen, rscGain, rscCreepKilledGain, rscWaveClearedGain, rscRscTowerGain;
  float energyRegen = 0, energyCap = 0, energyCreepKilledBonus = 0, energyWaveClearedBonus = 0;
  /// The answer for a tower without a modifier, and the part added to every tower query.
  PerkTowerModifier emptyTowerModifier, globalTowerModifier;
  /// One per improved tower template.
  std::vector<PerkTowerModifier> towerModifierList;
  PerkAbilityModifier emptyAbilityModifier, globalAbilityModifier;
  /// One per improved ability.
  std::vector<PerkAbilityModifier> abilityModifierList;

  /// The level's perk manager; none while the level has none.
  static inline engine::Ref<PerkManager> instance;

  /// Start-up, once, by the level controller after the resource manager: registers, clones the table, fits the
  /// price lists to the resource count, loads and buys again the stored perks.
  void Init();
  void OnDestroy() override;
  void Reflect(engine::Fields& f) override;

  /// False in every case: the HUD shows no perk button; perk menus open in levels of their own.
  static bool IsOn() { return false; }
  /// The level's perks; an empty list without a manager. Valid until the next change of the manager.
  static std::vector<Perk>& GetPerkList();
  static int GetPerkPoint();
  /// The perk with that ID, or nullptr; valid during this call only.
  static Perk* GetPerk(int perkID);
  /// The first refusal for buying that perk now, or "".
  static std::string IsPerkAvailable(int perkID);
  /// False when no perk has that ID.
  static bool IsPerkPurchased(int perkID);
  /// Buys a perk (the perk menu's button): "" or the refusal; a refusal changes nothing.
  static std::string PurchasePerk(int perkID, bool useRsc = true);
  static std::string PurchasePerk(Perk& perk, bool useRsc = true);
  /// Deletes the stored perks.
  static void ClearProgress();

  // Level-wide queries.
  static int GetLifeCapModifier();
  static float GetLifeRegenModifier();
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
  /// New lists, empty: no perk unlocks towers or abilities.
  static std::vector<engine::Ref<Unit>> GetUnlockedTowerList();
  static std::vector<Ability> GetUnlockedAbilityList();

  // Tower queries by template id: terms added to the tower's own values; the costs are reductions (fractions).
  /// The modifier for that template (the empty one when none); without a manager a new one.
  static PerkTowerModifier GetTowerModifier(int templateID);
  static float GetTowerHP(int templateID);
  static float GetTowerHPRegen(int templateID);
  static float GetTowerHPStagger(int templateID);
  static float GetTowerShield(int templateID);
  static float GetTowerShieldRegen(int templateID);
  static float GetTowerShieldStagger(int templateID);
  static float GetTowerBuildCost(int templateID);
  static float GetTowerUpgradeCost(int templateID);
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
  static Stun GetTowerStunMultiplier(int templateID);
  static Slow GetTowerSlowMultiplier(int templateID);
  static Dot GetTowerDotMultiplier(int templateID);
  static InstantKill GetTowerInstantKillMultiplier(int templateID);

  // Ability queries by ability ID, as fractions.
  static PerkAbilityModifier GetAbilityModifier(int abilityID);
  static float GetAbilityCost(int abilityID);
  static float GetAbilityCooldown(int abilityID);
  static float GetAbilityAOERadius(int abilityID);
  static float GetAbilityDuration(int abilityID);
  /// Serves both ends of the damage range.
  static float GetAbilityDamage(int abilityID);
  static float GetAbilityStunChance(int abilityID);
  static float GetAbilityDamageBuff(int abilityID);
  static float GetAbilityRangeBuff(int abilityID);
  static float GetAbilityCooldownBuff(int abilityID);
  static float GetAbilityHPGain(int abilityID);
  static Slow GetAbilitySlowMultiplier(int abilityID);
  static Dot GetAbilityDotMultiplier(int abilityID);

  // Record adjusters: the record with the perk bonuses of tower template (type 0) or ability (type 2) `ID`; any
  // other type leaves it unchanged. Abilities have no stun or instant-kill bonus.
  static Stun ModifyStunWithPerkBonus(Stun stun, int ID, int type = 0);
  static Slow ModifySlowWithPerkBonus(Slow slow, int ID, int type = 0);
  static Dot ModifyDotWithPerkBonus(Dot dot, int ID, int type = 0);
  static InstantKill ModifyInstantKillWithPerkBonus(InstantKill instantKill, int ID, int type = 0);

 private:
  void Load();
  void Save() const;
  /// Drops (with one load error naming the table file) the IDs of a perk that name no tower or ability.
  static void CheckItemIDs(Perk& perk);
  void ApplyTowerPerk(const Perk& perk, int templateID);
  void ApplyAbilityPerk(const Perk& perk, int abilityID);
  const PerkTowerModifier& TowerModifierFor(int templateID) const;
  const PerkAbilityModifier& AbilityModifierFor(int abilityID) const;
};

}  // namespace Vantor
