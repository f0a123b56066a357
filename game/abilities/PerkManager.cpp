/*
 * Keeps a level's working copies of the perks, carries out purchases and answers what bonuses they
 * give. Init clones the table, loads the stored IDs and buys those perks again free of charge, so
 * restored and new purchases take the same path through PurchasePerk. That path adds each perk's
 * bonuses to one modifier per tower template or ability. The static queries add the global
 * modifier to the matching one and give zero or empty results while no manager is registered. The
 * Modify functions at the end scale a caller's effect record by those sums.
 */
#include "game/abilities/PerkManager.hpp"

#include <algorithm>

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "game/core/PerkDB.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/core/Vantor.hpp"
#include "game/meta/PlayerPrefUtil.hpp"
#include "game/units/Unit.hpp"

namespace Vantor {

namespace {

namespace Prefs = engine::PlayerPrefs;

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

std::string EntryKey(int index) { return std::string(PlayerPrefUtil::kPerkIdKeyPrefix) + std::to_string(index); }

// Pads with zeros, or cuts from the end, to `n` entries.
template <class T>
void FitTo(std::vector<T>& list, int n) {
  // A negative count is read as 0 before the cast, which would otherwise turn it into a huge size.
  list.resize(static_cast<size_t>(std::max(n, 0)), T{});
}

// Adds just the listed fields, which are the ones the tower queries read. A new kind of tower
// bonus needs a line here as well as a query, or a bought perk will have no effect on it.
void AddStats(UnitStat& to, const UnitStat& from) {
  to.meleeDamageMin += from.meleeDamageMin;
  to.meleeCoolDown += from.meleeCoolDown;
  to.clipSize += from.clipSize;
  to.reloadDuration += from.reloadDuration;
  to.projectileRange += from.projectileRange;
  to.aoeRadius += from.aoeRadius;
  to.hit += from.hit;
  to.shieldBreak += from.shieldBreak;
  to.shieldPierce += from.shieldPierce;
  to.crit.chance += from.crit.chance;
  to.crit.dmgMultiplier += from.crit.dmgMultiplier;
  to.stun.chance += from.stun.chance;
  to.stun.duration += from.stun.duration;
  to.slow.duration += from.slow.duration;
  to.slow.slowMultiplier += from.slow.slowMultiplier;
  to.dot.duration += from.dot.duration;
  to.dot.interval += from.dot.interval;
  to.dot.value += from.dot.value;
  to.instantKill.chance += from.instantKill.chance;
  to.instantKill.HPThreshold += from.instantKill.HPThreshold;
}

// A tower term: the global modifier's plus the template's; 0 without a manager.
template <class Term>
float TowerTerm(int templateID, Term term) {
  // The two terms are added, not multiplied: a global 0.1 and a template's 0.2 give 0.3. A
  // template without perks contributes the empty modifier's term, so no separate lookup test is
  // needed.
  const PerkManager* manager = PerkManager::instance.get();
  if (!manager) return 0.0f;
  return term(manager->globalTowerModifier) + term(PerkManager::GetTowerModifier(templateID));
}

template <class Term>
float AbilityTerm(int abilityID, Term term) {
  const PerkManager* manager = PerkManager::instance.get();
  if (!manager) return 0.0f;
  return term(manager->globalAbilityModifier) + term(PerkManager::GetAbilityModifier(abilityID));
}

// The stored whole number under `key`, or `absent`; a value of another type is damaged: warned about and ignored.
int StoredInt(const std::string& key, int absent) {
  // The type is checked before the read so that a missing key and a key of the wrong type can be
  // told apart: both return `absent`, but only the second is logged.
  Prefs::PrefType type = Prefs::TypeOf(key);
  if (type == Prefs::PrefType::None) return absent;
  if (type != Prefs::PrefType::Int) {
    engine::Log::Warning("saved perks: \"{}\" holds no whole number; ignored", key);
    return absent;
  }
  return Prefs::GetInt(key, absent);
}

}  // namespace

// The order matters: the instance is registered first because PurchasePerk looks it up, the clones
// must exist before stored IDs can be matched to them, and the modifiers are reset before
// purchases fill them.
void PerkManager::Init() {
  // The flag is set before the duplicate check, so a repeated call neither clones the table twice
  // nor buys the stored perks twice.
  if (init) return;
  init = true;
  // A manager that is already on its way out, or whose object is, does not count as a rival.
  // Otherwise the newcomer destroys its whole game object and leaves the registered manager alone.
  if (PerkManager* other = instance.get();
      other && other != this && !other->destroyRequested() && !other->gameObject()->destroyRequested()) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;

  availableIDList.clear();
  // Clones are changed freely during the level (prerequisites erased, purchases counted) while the
  // table's records stay as they are. IDs in unavailableIDList get no clone, so GetPerk does not
  // find them.
  for (const Perk* perk : Vantor::GetPerkDBList()) {
    if (Contains(unavailableIDList, perk->ID)) continue;
    perkList.push_back(perk->Clone());
    CheckItemIDs(perkList.back());
    availableIDList.push_back(perk->ID);
  }

  globalTowerModifier = PerkTowerModifier{};
  globalAbilityModifier = PerkAbilityModifier{};
  emptyTowerModifier = PerkTowerModifier{};
  emptyAbilityModifier = PerkAbilityModifier{};

  const int n = ResourceManager::GetResourceCount();
  for (std::vector<float>* list : {&rscRegen, &rscGain, &rscCreepKilledGain, &rscWaveClearedGain, &rscRscTowerGain})
    list->insert(list->end(), static_cast<size_t>(n), 0.0f);
  // Gives every price one entry per resource type: with three resources, a cost of {50} becomes
  // {50, 0, 0}, and a fourth entry would be cut off.
  for (Perk& perk : perkList) {
    FitTo(perk.cost, n);
    FitTo(perk.valueRscList, n);
  }

  // Load only fills purchasedIDList. The loop after it turns those IDs into bought perks, with
  // useRsc false so that no resources are spent. Availability is not asked about, so table order
  // need not follow prerequisites.
  Load();
  // Buying may change perkList's prerequisites, never its length; purchasedIDList only gains IDs already in it.
  for (size_t i = 0; i < perkList.size(); ++i)
    if (Contains(purchasedIDList, perkList[i].ID)) PurchasePerk(perkList[i], false);
}

// A duplicate that Init turned away also ends here; the comparison keeps it from unregistering the
// manager that stayed.
void PerkManager::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

// Drops target IDs that the tower or ability table does not know, so PurchasePerk creates no
// modifier for them. The perk's type decides which table is asked. With {4, 99} and only 4 known,
// {4} remains and 99 is logged.
void PerkManager::CheckItemIDs(Perk& perk) {
  const bool towers = perk.type == _PerkType::TowerSpecific;
  std::vector<int> kept;
  for (int id : perk.itemIDList) {
    const bool found = towers ? static_cast<bool>(Vantor::GetDBTower(id)) : Vantor::GetDBAbility(id) != nullptr;
    if (found) {
      kept.push_back(id);
      continue;
    }
    engine::Log::Error("{}: perk {} (\"{}\") names {} {}, which is not in {}", PerkDB::kPath, perk.ID, perk.name,
                       towers ? "tower template" : "ability", id,
                       towers ? "DB_Vantor/TowerDB" : "DB_Vantor/AbilityDB");
  }
  perk.itemIDList = std::move(kept);
}

void PerkManager::Load() {
  if (!enableLoad) return;
  const std::string countKey(PlayerPrefUtil::kPerkCountKey);
  int count = StoredInt(countKey, 0);
  // A damaged count must not make the loop run for ever: no more entries can exist than keys in the store.
  const int keys = static_cast<int>(Prefs::Keys().size());
  // With 40 keys in the store, a count of 900 is read as 40 and a count of -3 as 0.
  if (count < 0 || count > keys) {
    engine::Log::Warning("saved perks: count {} is out of range; read as {}", count, std::clamp(count, 0, keys));
    count = std::clamp(count, 0, keys);
  }
  for (int i = 0; i < count; ++i) {
    // A missing or damaged entry comes back as -1 and is skipped without ending the loop. IDs
    // already in the list are not added twice.
    const int id = StoredInt(EntryKey(i), -1);
    if (id >= 0 && !Contains(purchasedIDList, id)) purchasedIDList.push_back(id);
  }
}

void PerkManager::Save() const {
  if (!enableSave) return;
  // Each write is a durable transaction of its own, and every level start buys the stored perks again: only the
  // entries that differ are written. Entries first, then the count: a save cut short leaves the old count over
  // entries that are still valid, because the list only grows at its end.
  auto write = [](const std::string& key, int value) {
    // The type is compared before the value, so an entry of another type is overwritten even if
    // reading it as a number would happen to match.
    if (Prefs::TypeOf(key) != Prefs::PrefType::Int || Prefs::GetInt(key) != value) Prefs::SetInt(key, value);
  };
  // An entry's key is its position in the list. If five purchases are stored unchanged, a sixth
  // writes entry 5 and then the count 6, and nothing else.
  for (size_t i = 0; i < purchasedIDList.size(); ++i) write(EntryKey(static_cast<int>(i)), purchasedIDList[i]);
  write(std::string(PlayerPrefUtil::kPerkCountKey), static_cast<int>(purchasedIDList.size()));
}

// Removes the stored progress only; a running manager keeps its bought perks and modifiers. The
// entries go before the count, because the count is what tells how many there are to delete.
void PerkManager::ClearProgress() {
  const std::string countKey(PlayerPrefUtil::kPerkCountKey);
  const int count = std::max(StoredInt(countKey, 0), 0);
  for (int i = 0; i < count; ++i) Prefs::DeleteKey(EntryKey(i));
  Prefs::DeleteKey(countKey);
}

// Returns the manager's own list by reference, so changes made through it are real. Without a
// manager a shared empty list stands in, cleared on each such call so that nothing a caller put
// into it lingers.
std::vector<Perk>& PerkManager::GetPerkList() {
  static std::vector<Perk> none;
  PerkManager* manager = instance.get();
  if (!manager) {
    none.clear();
    return none;
  }
  return manager->perkList;
}

int PerkManager::GetPerkPoint() {
  const PerkManager* manager = instance.get();
  return manager ? manager->perkPoint : 0;
}

// The pointer leads into perkList itself and stays valid only while that list keeps its length. If
// two perks share an ID, the first is returned. Without a manager the list is empty and the result
// is nullptr.
Perk* PerkManager::GetPerk(int perkID) {
  for (Perk& perk : GetPerkList())
    if (perk.ID == perkID) return &perk;
  return nullptr;
}

std::string PerkManager::IsPerkAvailable(int perkID) {
  const Perk* perk = GetPerk(perkID);
  if (!perk) return "PerkID doesnt correspond to any perk in the list   " + std::to_string(perkID);
  return perk->IsAvailable();
}

// An unknown ID counts as not purchased. A repeatable perk answers false even after purchases,
// since Purchase never marks it.
bool PerkManager::IsPerkPurchased(int perkID) {
  const Perk* perk = GetPerk(perkID);
  return perk && perk->purchased;
}

std::string PerkManager::PurchasePerk(int perkID, bool useRsc) {
  Perk* perk = GetPerk(perkID);
  if (!perk) return "PerkID doesnt correspond to any perk in the list";
  return PurchasePerk(*perk, useRsc);
}

// Carries out a purchase in full, for new and restored perks alike. It does not call IsAvailable,
// so level, wave, points and prerequisites are for the caller to check through IsPerkAvailable.
std::string PerkManager::PurchasePerk(Perk& perk, bool useRsc) {
  PerkManager* manager = instance.get();
  if (!manager) return "PerkID doesnt correspond to any perk in the list";
  // Everything below depends on this step succeeding; a refusal is passed on before anything is
  // saved, announced or applied.
  std::string refusal = perk.Purchase(useRsc);
  if (!refusal.empty()) return refusal;

  // A repeatable perk is listed once however often it is bought, so Save writes one entry for it.
  if (!Contains(manager->purchasedIDList, perk.ID)) manager->purchasedIDList.push_back(perk.ID);
  manager->Save();
  // Listeners run before the prerequisites, perkPoint and the modifiers are updated, so one that
  // queries the manager here still sees the state before this purchase.
  Vantor::OnPerkPurchased(&perk);

  // Strikes the bought perk from what the others still need: {3, 7} becomes {7} once perk 3 is
  // bought, and an empty list no longer blocks IsAvailable. Perks already bought are passed over,
  // as their list no longer matters.
  for (Perk& other : manager->perkList) {
    if (other.purchased || other.prereq.empty()) continue;
    auto found = std::find(other.prereq.begin(), other.prereq.end(), perk.ID);
    if (found != other.prereq.end()) other.prereq.erase(found);
  }
  // Every successful purchase counts, including repeats and the ones restored by Init. IsAvailable
  // compares this number with minPerkPoint.
  manager->perkPoint += 1;
  Vantor::OnPerkPoint();

  // Each target receives the perk's full bonus; it is not divided among them.
  for (int id : perk.itemIDList) {
    if (perk.type == _PerkType::AbilitySpecific) manager->ApplyAbilityPerk(perk, id);
    else manager->ApplyTowerPerk(perk, id);
  }
  return "";
}

// Finds or creates the template's one modifier and adds the perk to it, so bonuses of several
// perks pile up: build cost reductions of 0.1 and 0.15 give 0.25.
void PerkManager::ApplyTowerPerk(const Perk& perk, int templateID) {
  auto found = std::find_if(towerModifierList.begin(), towerModifierList.end(),
                            [templateID](const PerkTowerModifier& m) { return m.templateID == templateID; });
  if (found == towerModifierList.end()) {
    towerModifierList.emplace_back().templateID = templateID;
    // Appending may move the list's storage and make the earlier iterator invalid, so it is taken
    // anew from the end.
    found = towerModifierList.end() - 1;
  }
  PerkTowerModifier& m = *found;
  m.HP += perk.HP;
  m.HPRegen += perk.HPRegen;
  m.HPStagger += perk.HPStagger;
  m.shield += perk.shield;
  m.shieldRegen += perk.shieldRegen;
  m.shieldStagger += perk.shieldStagger;
  m.buildCost += perk.buildCost;
  m.upgradeCost += perk.upgradeCost;
  AddStats(m.stats, perk.stats);
}

void PerkManager::ApplyAbilityPerk(const Perk& perk, int abilityID) {
  auto found = std::find_if(abilityModifierList.begin(), abilityModifierList.end(),
                            [abilityID](const PerkAbilityModifier& m) { return m.abilityID == abilityID; });
  if (found == abilityModifierList.end()) {
    abilityModifierList.emplace_back().abilityID = abilityID;
    found = abilityModifierList.end() - 1;
  }
  PerkAbilityModifier& m = *found;
  // The last perk bought for an ability decides its price, cooldown and radius.
  m.cost = perk.abCost;
  m.cooldown = perk.abCooldown;
  m.aoeRadius = perk.abAOERadius;
  const AbilityEffect& p = perk.effects;
  // From here on the terms add up: damageMin bonuses of 5 and 3 give 8.
  AbilityEffect& e = m.effects;
  e.damageMin += p.damageMin;
  e.damageMax += p.damageMax;
  e.stunChance += p.stunChance;
  // The perk's duration lengthens slows and poisons only: the effect's own duration (stuns, tower bonuses) stays.
  e.slow.duration += p.duration;
  e.slow.slowMultiplier += p.slow.slowMultiplier;
  e.dot.duration += p.duration;
  e.dot.interval += p.dot.interval;
  e.dot.value += p.dot.value;
  e.damageBuff += p.damageBuff;
  e.rangeBuff += p.rangeBuff;
  e.cooldownBuff += p.cooldownBuff;
  e.HPGainMin += p.HPGainMin;
  e.HPGainMax += p.HPGainMax;
}

// A template no perk has touched gets the shared empty modifier instead of an error, which lets
// callers add its terms without a test.
const PerkTowerModifier& PerkManager::TowerModifierFor(int templateID) const {
  for (const PerkTowerModifier& m : towerModifierList)
    if (m.templateID == templateID) return m;
  return emptyTowerModifier;
}

const PerkAbilityModifier& PerkManager::AbilityModifierFor(int abilityID) const {
  for (const PerkAbilityModifier& m : abilityModifierList)
    if (m.abilityID == abilityID) return m;
  return emptyAbilityModifier;
}

// Returns a copy, so a caller cannot alter the stored bonuses through it and the result does not
// depend on the manager living on.
PerkTowerModifier PerkManager::GetTowerModifier(int templateID) {
  const PerkManager* manager = instance.get();
  return manager ? manager->TowerModifierFor(templateID) : PerkTowerModifier{};
}

PerkAbilityModifier PerkManager::GetAbilityModifier(int abilityID) {
  const PerkManager* manager = instance.get();
  return manager ? manager->AbilityModifierFor(abilityID) : PerkAbilityModifier{};
}

// Level-wide queries.
namespace {
// T has to be named by the caller because it cannot be deduced from the field function. Without a
// manager it yields T{}: 0 for numbers and an empty list for vectors.
template <class T, class Field>
T LevelTerm(Field field) {
  const PerkManager* manager = PerkManager::instance.get();
  return manager ? field(*manager) : T{};
}
}  // namespace

int PerkManager::GetLifeCapModifier() {
  return LevelTerm<int>([](const PerkManager& m) { return m.lifeCap; });
}
float PerkManager::GetLifeRegenModifier() {
  return LevelTerm<float>([](const PerkManager& m) { return m.lifeRegen; });
}
int PerkManager::GetLifeWaveClearedModifier() {
  return LevelTerm<int>([](const PerkManager& m) { return m.lifeWaveClearedBonus; });
}
// This and the other resource lists come back as copies. Without a manager they have no entries at
// all, so a caller must check the size before indexing by resource type.
std::vector<float> PerkManager::GetRscRegen() {
  return LevelTerm<std::vector<float>>([](const PerkManager& m) { return m.rscRegen; });
}
std::vector<float> PerkManager::GetRscGain() {
  return LevelTerm<std::vector<float>>([](const PerkManager& m) { return m.rscGain; });
}
std::vector<float> PerkManager::GetRscCreepKilled() {
  return LevelTerm<std::vector<float>>([](const PerkManager& m) { return m.rscCreepKilledGain; });
}
std::vector<float> PerkManager::GetRscWaveCleared() {
  return LevelTerm<std::vector<float>>([](const PerkManager& m) { return m.rscWaveClearedGain; });
}
std::vector<float> PerkManager::GetRscTowerGain() {
  return LevelTerm<std::vector<float>>([](const PerkManager& m) { return m.rscRscTowerGain; });
}
float PerkManager::GetEnergyRegenModifier() {
  return LevelTerm<float>([](const PerkManager& m) { return m.energyRegen; });
}
float PerkManager::GetEnergyCapModifier() {
  return LevelTerm<float>([](const PerkManager& m) { return m.energyCap; });
}
float PerkManager::GetEnergyCreepKilledModifier() {
  return LevelTerm<float>([](const PerkManager& m) { return m.energyCreepKilledBonus; });
}
float PerkManager::GetEnergyWaveClearedModifier() {
  return LevelTerm<float>([](const PerkManager& m) { return m.energyWaveClearedBonus; });
}
std::vector<engine::Ref<Unit>> PerkManager::GetUnlockedTowerList() {
  return LevelTerm<std::vector<engine::Ref<Unit>>>([](const PerkManager& m) { return m.unlockedTowerList; });
}
std::vector<Ability> PerkManager::GetUnlockedAbilityList() {
  return LevelTerm<std::vector<Ability>>([](const PerkManager& m) { return m.unlockedAbilityList; });
}

// Tower queries.
float PerkManager::GetTowerHP(int id) {
  return TowerTerm(id, [](const PerkTowerModifier& m) { return m.HP; });
}
float PerkManager::GetTowerHPRegen(int id) {
  return TowerTerm(id, [](const PerkTowerModifier& m) { return m.HPRegen; });
}
float PerkManager::GetTowerHPStagger(int id) {
  return TowerTerm(id, [](const PerkTowerModifier& m) { return m.HPStagger; });
}
float PerkManager::GetTowerShield(int id) {
  return TowerTerm(id, [](const PerkTowerModifier& m) { return m.shield; });
}
float PerkManager::GetTowerShieldRegen(int id) {
  return TowerTerm(id, [](const PerkTowerModifier& m) { return m.shieldRegen; });
}
float PerkManager::GetTowerShieldStagger(int id) {
  return TowerTerm(id, [](const PerkTowerModifier& m) { return m.shieldStagger; });
}
float PerkManager::GetTowerBuildCost(int id) {
  return TowerTerm(id, [](const PerkTowerModifier& m) { return m.buildCost; });
}
float PerkManager::GetTowerUpgradeCost(int id) {
  return TowerTerm(id, [](const PerkTowerModifier& m) { return m.upgradeCost; });
}
// One figure stands for the damage bonus: AddStats gathers it in meleeDamageMin, and no maximum is
// kept beside it.
float PerkManager::GetTowerDamage(int id) {
  return TowerTerm(id, [](const PerkTowerModifier& m) { return m.stats.meleeDamageMin; });
}
float PerkManager::GetTowerCD(int id) {
  return TowerTerm(id, [](const PerkTowerModifier& m) { return m.stats.meleeCoolDown; });
}
float PerkManager::GetTowerClipSize(int id) {
  return TowerTerm(id, [](const PerkTowerModifier& m) { return m.stats.clipSize; });
}
float PerkManager::GetTowerReloadDuration(int id) {
  return TowerTerm(id, [](const PerkTowerModifier& m) { return m.stats.reloadDuration; });
}
float PerkManager::GetTowerRange(int id) {
  return TowerTerm(id, [](const PerkTowerModifier& m) { return m.stats.projectileRange; });
}
float PerkManager::GetTowerAOERadius(int id) {
  return TowerTerm(id, [](const PerkTowerModifier& m) { return m.stats.aoeRadius; });
}
float PerkManager::GetTowerHit(int id) {
  return TowerTerm(id, [](const PerkTowerModifier& m) { return m.stats.hit; });
}
// AddStats gathers no dodge term, so the answer is 0 for any template.
float PerkManager::GetTowerDodge(int) { return 0; }
float PerkManager::GetTowerCritChance(int id) {
  return TowerTerm(id, [](const PerkTowerModifier& m) { return m.stats.crit.chance; });
}
float PerkManager::GetTowerCritMultiplier(int id) {
  return TowerTerm(id, [](const PerkTowerModifier& m) { return m.stats.crit.dmgMultiplier; });
}
float PerkManager::GetTowerShieldBreakMultiplier(int id) {
  return TowerTerm(id, [](const PerkTowerModifier& m) { return m.stats.shieldBreak; });
}
float PerkManager::GetTowerShieldPierceMultiplier(int id) {
  return TowerTerm(id, [](const PerkTowerModifier& m) { return m.stats.shieldPierce; });
}
// Each member is summed on its own, so the record holds global plus template bonuses. These are
// the fractions that ModifyStunWithPerkBonus applies, not a stun to inflict.
Stun PerkManager::GetTowerStunMultiplier(int id) {
  return Stun(TowerTerm(id, [](const PerkTowerModifier& m) { return m.stats.stun.chance; }),
              TowerTerm(id, [](const PerkTowerModifier& m) { return m.stats.stun.duration; }));
}
// Slow takes the multiplier first and the duration second, whereas Dot below starts with the
// duration; swapped floats would still compile.
Slow PerkManager::GetTowerSlowMultiplier(int id) {
  return Slow(TowerTerm(id, [](const PerkTowerModifier& m) { return m.stats.slow.slowMultiplier; }),
              TowerTerm(id, [](const PerkTowerModifier& m) { return m.stats.slow.duration; }));
}
Dot PerkManager::GetTowerDotMultiplier(int id) {
  return Dot(TowerTerm(id, [](const PerkTowerModifier& m) { return m.stats.dot.duration; }),
             TowerTerm(id, [](const PerkTowerModifier& m) { return m.stats.dot.interval; }),
             TowerTerm(id, [](const PerkTowerModifier& m) { return m.stats.dot.value; }));
}
InstantKill PerkManager::GetTowerInstantKillMultiplier(int id) {
  return InstantKill(TowerTerm(id, [](const PerkTowerModifier& m) { return m.stats.instantKill.chance; }),
                     TowerTerm(id, [](const PerkTowerModifier& m) { return m.stats.instantKill.HPThreshold; }));
}

// Ability queries.
float PerkManager::GetAbilityCost(int id) {
  return AbilityTerm(id, [](const PerkAbilityModifier& m) { return m.cost; });
}
float PerkManager::GetAbilityCooldown(int id) {
  return AbilityTerm(id, [](const PerkAbilityModifier& m) { return m.cooldown; });
}
float PerkManager::GetAbilityAOERadius(int id) {
  return AbilityTerm(id, [](const PerkAbilityModifier& m) { return m.aoeRadius; });
}
// Bought perks do not move this value: ApplyAbilityPerk puts a perk's duration into the slow and
// dot terms instead, which the two record queries below return.
float PerkManager::GetAbilityDuration(int id) {
  return AbilityTerm(id, [](const PerkAbilityModifier& m) { return m.effects.duration; });
}
float PerkManager::GetAbilityDamage(int id) {
  return AbilityTerm(id, [](const PerkAbilityModifier& m) { return m.effects.damageMin; });
}
float PerkManager::GetAbilityStunChance(int id) {
  return AbilityTerm(id, [](const PerkAbilityModifier& m) { return m.effects.stunChance; });
}
float PerkManager::GetAbilityDamageBuff(int id) {
  return AbilityTerm(id, [](const PerkAbilityModifier& m) { return m.effects.damageBuff; });
}
float PerkManager::GetAbilityRangeBuff(int id) {
  return AbilityTerm(id, [](const PerkAbilityModifier& m) { return m.effects.rangeBuff; });
}
float PerkManager::GetAbilityCooldownBuff(int id) {
  return AbilityTerm(id, [](const PerkAbilityModifier& m) { return m.effects.cooldownBuff; });
}
float PerkManager::GetAbilityHPGain(int id) {
  return AbilityTerm(id, [](const PerkAbilityModifier& m) { return m.effects.HPGainMin; });
}
// The duration here is the sum of the perks' general effect duration, not of their own
// slow.duration, because that is how ApplyAbilityPerk fills it.
Slow PerkManager::GetAbilitySlowMultiplier(int id) {
  return Slow(AbilityTerm(id, [](const PerkAbilityModifier& m) { return m.effects.slow.slowMultiplier; }),
              AbilityTerm(id, [](const PerkAbilityModifier& m) { return m.effects.slow.duration; }));
}
Dot PerkManager::GetAbilityDotMultiplier(int id) {
  return Dot(AbilityTerm(id, [](const PerkAbilityModifier& m) { return m.effects.dot.duration; }),
             AbilityTerm(id, [](const PerkAbilityModifier& m) { return m.effects.dot.interval; }),
             AbilityTerm(id, [](const PerkAbilityModifier& m) { return m.effects.dot.value; }));
}

// Record adjusters.
Stun PerkManager::ModifyStunWithPerkBonus(Stun stun, int ID, int type) {
  if (type != 0) return stun;  // abilities have no stun bonus record
  const Stun b = GetTowerStunMultiplier(ID);
  stun.chance *= 1 + b.chance;
  stun.duration *= 1 + b.duration;
  return stun;
}

// Type 0 reads ID as a tower templateID and type 2 as an ability ID; other types get the record
// back unchanged. A factor of 0.5 with a bonus of 0.2 becomes 0.4, and a duration of 2 with a
// bonus of 0.5 becomes 3.
Slow PerkManager::ModifySlowWithPerkBonus(Slow slow, int ID, int type) {
  if (type != 0 && type != 2) return slow;
  const Slow b = type == 0 ? GetTowerSlowMultiplier(ID) : GetAbilitySlowMultiplier(ID);
  // A bonus makes the slow stronger: the movement factor falls.
  slow.slowMultiplier *= 1 - b.slowMultiplier;
  slow.duration *= 1 + b.duration;
  return slow;
}

// Uses the same type codes as the slow version. A value of 10 with a bonus of 0.25 becomes 12.5,
// and the duration scales in the same way.
Dot PerkManager::ModifyDotWithPerkBonus(Dot dot, int ID, int type) {
  if (type != 0 && type != 2) return dot;
  const Dot b = type == 0 ? GetTowerDotMultiplier(ID) : GetAbilityDotMultiplier(ID);
  dot.duration *= 1 + b.duration;
  dot.value *= 1 + b.value;
  return dot;
}

// Applies to towers only, as abilities have no such bonus query. An HPThreshold of 0.2 with a
// bonus of 0.5 rises to 0.3, so the kill can take effect at higher health.
InstantKill PerkManager::ModifyInstantKillWithPerkBonus(InstantKill instantKill, int ID, int type) {
  if (type != 0) return instantKill;
  const InstantKill b = GetTowerInstantKillMultiplier(ID);
  instantKill.chance *= 1 + b.chance;
  instantKill.HPThreshold *= 1 + b.HPThreshold;
  return instantKill;
}

// perkList and the modifiers are not registered: Init rebuilds them from the perk table and the
// purchased IDs.
void PerkManager::Reflect(engine::Fields& f) {
  f("perkPoint", perkPoint)("unavailableIDList", unavailableIDList)("purchasedIDList", purchasedIDList)(
      "enableSave", enableSave)("enableLoad", enableLoad)("lifeCap", lifeCap)("lifeRegen", lifeRegen)(
      "lifeWaveClearedBonus", lifeWaveClearedBonus)("rscRegen", rscRegen)("rscGain", rscGain)(
      "rscCreepKilledGain", rscCreepKilledGain)("rscWaveClearedGain", rscWaveClearedGain)(
      "rscRscTowerGain", rscRscTowerGain)("energyRegen", energyRegen)("energyCap", energyCap)(
      "energyCreepKilledBonus", energyCreepKilledBonus)("energyWaveClearedBonus", energyWaveClearedBonus);
}

}  // namespace Vantor
