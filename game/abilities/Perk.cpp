/*
 * Decides whether a perk may be bought and records the purchase on the perk itself. IsAvailable
 * and Purchase are separate steps: Purchase does not ask for availability, so a caller that wants
 * those limits kept must check first. Spreading the effects to towers, abilities and other perks
 * is PerkManager's work.
 */
#include "game/abilities/Perk.hpp"

#include <algorithm>

#include "engine/core/Fields.hpp"
#include "game/abilities/PerkManager.hpp"
#include "game/abilities/PerkTowerModifier.hpp"
#include "game/core/GameControl.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/paths/SpawnManager.hpp"

namespace Vantor {

Perk Perk::Clone() const { return *this; }

UnitStat Perk::NoBonusStats() { return PerkTowerModifier::NoBonusStats(); }

std::string Perk::IsAvailable() const {
  if (GameControl::GetLevelID() < minLevel) return "Unlocked at level " + std::to_string(minLevel);
  // The wave ID counts from 0, so 1 is added, and the result is held at 1 or more: an ID of -1
  // still counts as wave 1, and a minWave of 0 or 1 passes.
  if (std::max(SpawnManager::GetCurrentWaveID() + 1, 1) < minWave) return "Unlocked at Wave " + std::to_string(minWave);
  if (PerkManager::GetPerkPoint() < minPerkPoint) return "Insufficient perk point";
  // PerkManager::PurchasePerk erases an ID from this list once that perk is bought, so what
  // remains is still owed.
  if (!prereq.empty()) {
    std::string names;
    for (int id : prereq) {
      const Perk* needed = PerkManager::GetPerk(id);
      if (!needed) continue;
      if (!names.empty()) names += ", ";
      names += needed->name;
    }
    return "Require: " + names;
  }
  return "";
}

std::string Perk::Purchase(bool useRsc) {
  if (purchased) return "Purchased";
  if (useRsc) {
    // An answer of -1 means the resources suffice. This test precedes every change, so a refusal
    // leaves both the perk and the resources untouched.
    if (ResourceManager::HasSufficientResource(cost) != -1) return "More Kura required!";
    // SpendResource writes the applied change into its list: the price itself must stay.
    ResourceManager::SpendResource(std::vector<int>(cost));
  }
  // A repeatable perk stays unmarked, which lets the check at the top pass next time;
  // purchasedCount still rises with each purchase.
  if (!repeatable) purchased = true;
  purchasedCount += 1;
  return "";
}

void Perk::Reflect(engine::Fields& f) {
  VantorItem::Reflect(f);
  f("iconUnavailable", iconUnavailable)("iconPurchased", iconPurchased)("repeatable", repeatable)(
      "purchased", purchased)("purchasedCount", purchasedCount)("type", type)("cost", cost)("minLevel", minLevel)(
      "minWave", minWave)("minPerkPoint", minPerkPoint)("prereq", prereq)("itemIDList", itemIDList)(
      "itemID", itemID)("value", value)("valueAlt", valueAlt)("valueRscList", valueRscList)("stats", stats)(
      "effects", effects)("HP", HP)("HPRegen", HPRegen)("HPStagger", HPStagger)("shield", shield)(
      "shieldRegen", shieldRegen)("shieldStagger", shieldStagger)("buildCost", buildCost)(
      "upgradeCost", upgradeCost)("abCost", abCost)("abCooldown", abCooldown)("abAOERadius", abAOERadius)(
      "desp", desp)("despMaori", despMaori);
}

}  // namespace Vantor
