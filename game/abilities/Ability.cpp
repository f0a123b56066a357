/*
 * Holds the rules of one ability record: whether it may be used, what a use changes, and how perks
 * alter its numbers. Init prepares a level's clone, IsAvailable is asked before a use, and
 * Activate then counts the use and hands the cooldown to the AbilityManager. Perk bonuses are not
 * written into the authored fields; the getters work them out afresh on each call. The generated
 * tooltip and the effect on units both read GetActiveEffect, so they share the same bonuses.
 */
#include "game/abilities/Ability.hpp"

#include <charconv>
#include <cmath>

#include "engine/core/Compat.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/abilities/AbilityManager.hpp"
#include "game/abilities/PerkManager.hpp"
#include "game/core/ObjectPoolManager.hpp"
#include "game/meta/PlayerPrefUtil.hpp"

namespace Vantor {

namespace {

// A number in its shortest decimal form: 12.5, 40.
std::string Number(float value) {
  char text[32];
  auto [end, error] = engine::compat::ToChars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : std::string("0");
}

// A number rounded to a whole one, halves away from zero.
std::string Whole(float value) { return std::to_string(static_cast<long long>(std::round(value))); }

}  // namespace

// Needs AbilityManager::instance to be set, and works on a clone: it replaces `indicator`, which
// in the table still has to name the template.
void Ability::Init() {
  // A limit of 3 starts at 3; 0 or below starts at -1.
  usedRemained = maxUseCount > 0 ? maxUseCount : -1;
  // The effect's pool is made with the level's abilities, so the first cast builds nothing mid-wave.
  if (const engine::GameObject* effectTemplate = effectObj.get()) ObjectPoolManager::New(effectTemplate, 2);
  AbilityManager* manager = AbilityManager::instance.get();
  const engine::GameObject* marker = indicator.get();
  // Without its own marker the ability keeps an empty `indicator`, and MarkerFor falls back to the
  // default one.
  if (!marker || !manager) return;
  engine::GameObject* copy = engine::Instantiate(*marker, manager->gameObject());
  copy->SetActive(false);
  indicator = copy;
}

// Takes no energy: ActivateAbility has done that before calling this.
void Ability::Activate(const engine::Vec3& pos) {
  usedCount += 1;
  usedRemained -= 1;
  // The manager finds the record by address, so this must run on the element of its list; a clone
  // would get no cooldown.
  if (AbilityManager* manager = AbilityManager::instance.get()) manager->StartCooldown(*this);
  if (const engine::GameObject* effectTemplate = effectObj.get())
    ObjectPoolManager::Spawn(effectTemplate, pos, engine::Quat{1, 0, 0, 0},
                             destroyEffectObj ? destroyEffectDuration : -1, 2);
}

// A price equal to the energy left passes: 8 against 8 is allowed. Without a manager the energy
// reads 0, so a price above 0 is refused.
std::string Ability::IsAvailable() const {
  if (GetCost() > AbilityManager::GetEnergy()) return "Insufficient Energy";
  if (currentCD > 0) return "Ability is on cooldown";
  if (maxUseCount >= 1 && usedCount >= maxUseCount) return "Usage limit exceed";
  return "";
}

// AbilityEffect::Clone also sets the length of the slow and the dot to the effect's duration,
// which a plain copy would leave as authored.
Ability Ability::Clone() const {
  Ability copy = *this;
  copy.effect = effect.Clone();
  return copy;
}

// A cost of 10 with a perk reduction of 0.25 gives 7.5; it is not rounded, as energy is a float.
float Ability::GetCost() const { return (1 - PerkManager::GetAbilityCost(ID)) * static_cast<float>(cost); }
float Ability::GetCooldown() const { return cooldown * (1 - PerkManager::GetAbilityCooldown(ID)); }
// Bonuses add to 1: a radius of 2 with a bonus of 0.5 gives 3.
float Ability::GetAOERadius() const { return aoeRadius * (1 + PerkManager::GetAbilityAOERadius(ID)); }

// Bonuses are relative: a stun chance of 0.2 with a bonus of 0.5 becomes 0.3, not 0.7. `effect`
// stays as authored, so repeated calls do not pile bonuses up.
AbilityEffect Ability::GetActiveEffect() const {
  AbilityEffect active;
  active.duration = effect.duration * (1 + PerkManager::GetAbilityDuration(ID));
  const float damage = 1 + PerkManager::GetAbilityDamage(ID);
  active.damageMin = effect.damageMin * damage;
  active.damageMax = effect.damageMax * damage;
  active.stunChance = effect.stunChance * (1 + PerkManager::GetAbilityStunChance(ID));
  active.slow = PerkManager::ModifySlowWithPerkBonus(effect.slow.Clone(), ID, 2);
  active.dot = PerkManager::ModifyDotWithPerkBonus(effect.dot.Clone(), ID, 2);
  active.damageBuff = effect.damageBuff * (1 + PerkManager::GetAbilityDamageBuff(ID));
  active.rangeBuff = effect.rangeBuff * (1 + PerkManager::GetAbilityRangeBuff(ID));
  active.cooldownBuff = effect.cooldownBuff * (1 + PerkManager::GetAbilityCooldownBuff(ID));
  const float heal = 1 + PerkManager::GetAbilityHPGain(ID);
  active.HPGainMin = effect.HPGainMin * heal;
  active.HPGainMax = effect.HPGainMax * heal;
  return active;
}

std::string Ability::GetDesp() const {
  if (useCustomDesp) return PlayerPrefUtil::GetLanguage() == Languages::Language::Maori ? despMaori : desp;
  const AbilityEffect eff = GetActiveEffect();
  const bool aimed = requireTargetSelection;
  auto pick = [aimed](const char* targeted, const char* mapWide) { return std::string(aimed ? targeted : mapWide); };
  std::string text;
  if (eff.damageMax > 0)
    text += "Deals " + Number(eff.damageMin) + "-" + Number(eff.damageMax) +
            pick(" to hostile target in range", " to all hostile on the map") + "\n";
  if (eff.stunChance > 0 && eff.duration > 0)
    text += Whole(eff.stunChance * 100) +
            pick("% chance to stun hostile target for ", "% chance to stun all hostile on the map for ") +
            Number(eff.duration) + "s\n";
  if (eff.slow.IsValid())
    text += pick("Slows hostile target down for ", "Slows all hostile on the map down for ") + Number(eff.duration) +
            "s\n";
  if (eff.dot.GetTotalDamage() > 0)
    text += "Deals " + Whole(eff.dot.GetTotalDamage()) +
            pick(" to hostile target over ", " to all hostile on the map over ") + Number(eff.duration) + "s\n";
  if (eff.HPGainMax > 0)
    text += "Restore " + Number(eff.HPGainMin) + "-" + Number(eff.HPGainMax) +
            pick(" of friendly target HP", " of all tower HP") + "\n";
  // Tower bonuses need a length to run, so at duration 0 their lines are left out, as
  // ApplyAbilityEffect leaves out the bonuses.
  if (eff.duration > 0) {
    if (eff.damageBuff > 0)
      text += pick("Increase friendly target damage by ", "Increase all towers damage by ") +
              Whole(eff.damageBuff * 100) + "%\n";
    if (eff.rangeBuff > 0)
      text += pick("Increase friendly target range by ", "Increase all towers range by ") +
              Whole(eff.rangeBuff * 100) + "%\n";
    if (eff.cooldownBuff > 0)
      text += pick("Decrease friendly target cooldown by ", "Decrease all towers cooldown by ") +
              Whole(eff.cooldownBuff * 100) + "%\n";
  }
  return text;
}

void Ability::Reflect(engine::Fields& f) {
  VantorItem::Reflect(f);
  f("disableInAbilityManager", disableInAbilityManager)("cost", cost)("cooldown", cooldown)("currentCD", currentCD)(
      "requireTargetSelection", requireTargetSelection)("singleUnitTargeting", singleUnitTargeting)(
      "backPackAbility", backPackAbility)("itemKey", itemKey)("targetType", targetType)("maxUseCount", maxUseCount)(
      "usedCount", usedCount)("usedRemained", usedRemained)("lifeGain", lifeGain)("resourceGain", resourceGain)(
      "useDefaultEffect", useDefaultEffect)("effect", effect)("aoeRadius", aoeRadius)("effectDelay", effectDelay)(
      "indicator", indicator)("effectObj", effectObj)("destroyEffectObj", destroyEffectObj)(
      "destroyEffectDuration", destroyEffectDuration)("useCustomDesp", useCustomDesp)("desp", desp)(
      "despMaori", despMaori);
}

}  // namespace Vantor
