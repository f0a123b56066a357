#pragma once
// A perk of the perk table: an upgrade bought with the level's resources that improves a set of tower templates
// (TowerSpecific, by templateID) or of player abilities (AbilitySpecific, by ability ID). The table's records are
// templates; each level works on clones (PerkManager::Init).
#include <string>
#include <vector>

#include "engine/core/EnumNames.hpp"
#include "game/abilities/AbilityEffect.hpp"
#include "game/core/VantorItem.hpp"
#include "game/units/UnitStat.hpp"

namespace Vantor {

enum class _PerkType { TowerSpecific = 0, AbilitySpecific = 1 };
ENGINE_ENUM_NAMES(_PerkType, {{_PerkType::TowerSpecific, "TowerSpecific"}, {_PerkType::AbilitySpecific, "AbilitySpecific"}})

class Perk : public VantorItem {
 public:
  /// Data-relative icons of the unavailable and the bought state.
  std::string iconUnavailable;
  std::string iconPurchased;
  /// Can be bought again and again (and is then never marked purchased).
  bool repeatable = false;
  bool purchased = false;
  int purchasedCount = 0;
  _PerkType type = _PerkType::TowerSpecific;
  /// Price, one amount per resource type; fitted to the resource count at the level's start.
  std::vector<int> cost;
  /// Lowest level number at which it can be bought.
  int minLevel = 1;
  /// Lowest wave number (current wave + 1) at which it can be bought.
  int minWave = 0;
  /// Purchases needed in this level before it can be bought.
  int minPerkPoint = 0;
  /// IDs of perks still to be bought first; an ID leaves the list when that perk is bought.
  std::vector<int> prereq;
  /// The tower templateIDs or ability IDs it improves.
  std::vector<int> itemIDList;
  // Carried for the menus; the perk manager does not read them.
  int itemID = 0;
  float value = 0, valueAlt = 0;
  std::vector<float> valueRscList;
  /// Tower stat bonuses (added field by field).
  UnitStat stats = NoBonusStats();
  /// Ability effect bonuses.
  AbilityEffect effects;
  /// Tower hit-point and shield bonuses.
  float HP = 0, HPRegen = 0, HPStagger = 0, shield = 0, shieldRegen = 0, shieldStagger = 0;
  /// Tower price reductions, as fractions.
  float buildCost = 0, upgradeCost = 0;
  /// Ability price and cooldown reductions and radius bonus, as fractions.
  float abCost = 0, abCooldown = 0, abAOERadius = 0;
  std::string desp;
  std::string despMaori;

  /// A copy of the record.
  Perk Clone() const;
  /// The price list.
  const std::vector<int>& GetCost() const { return cost; }
  /// The first refusal from level, wave, perk points and prerequisites, or "". Does not look at `purchased`.
  std::string IsAvailable() const;
  /// Buys it: "Purchased" when bought already, "More Kura required!" when `useRsc` and the resources fall short
  /// (nothing changes then); otherwise spends the price when `useRsc`, marks it and answers "".
  std::string Purchase(bool useRsc = true);

  /// A stat record whose every field a tower bonus reads is 0 (hit too: its default of 1 would add a whole hit
  /// chance with every tower perk).
  static UnitStat NoBonusStats();

  void Reflect(engine::Fields& f) override;
};

}  // namespace Vantor
