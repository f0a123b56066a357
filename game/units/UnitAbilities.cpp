// Unit's special abilities: readying and casting them. The abilities named by a unit's base stat are its own
// inactive copies (made at creation); each cast is a pooled instance of such a copy.
#include "engine/core/GameObject.hpp"
#include "game/abilities/Unit_Ability.hpp"
#include "game/core/ObjectPoolManager.hpp"
#include "game/units/Unit.hpp"

namespace Vantor {

namespace {
// Seconds between two target searches of a cast that has none yet.
constexpr float kTargetWait = 0.25f;
constexpr int kAbilitiesInReserve = 2;
}  // namespace

// Every ability is reset here, but one with minimumStatLevel 2, say, is first cast when
// StartAbilityAtLevel(2) runs.
void Unit::StartAbility() {
  for (const engine::Ref<Unit_Ability>& entry : GetBaseStats().unitAbilities) {
    Unit_Ability* ability = AbilityOf(entry);
    if (!ability) continue;
    ability->ResetAbility();
    if (ability->minimumStatLevel == 0 && ability->EffectTiming == Unit_Ability::Timing::Continuous)
      StartCoroutine(AOEAbilityRoutine(ability->EffectCoolDown, ability->gameObject()));
  }
}

// The level must match exactly, so a unit raised from 1 to 3 needs a call for 2 as well, or that
// level's abilities stay uncast. Nothing is reset here; StartAbility has to have run before.
void Unit::StartAbilityAtLevel(int currentLevel) {
  for (const engine::Ref<Unit_Ability>& entry : GetBaseStats().unitAbilities) {
    Unit_Ability* ability = AbilityOf(entry);
    if (ability && ability->minimumStatLevel == currentLevel &&
        ability->EffectTiming == Unit_Ability::Timing::Continuous)
      StartCoroutine(AOEAbilityRoutine(ability->EffectCoolDown, ability->gameObject()));
  }
}

engine::Routine Unit::AOEAbilityRoutine(float coolDown, engine::Ref<engine::GameObject> abilityObject) {
  // The instance is taken before the wait because the target search runs on it. It is held by
  // reference and fetched anew after each wait, since it may be gone by then.
  engine::Ref<Unit_Ability> ability(SpawnUnit_Ability(abilityObject.get()));
  if (!ability) co_return;
  // A cooldown of 0 or less skips the search, and the cast goes ahead even without a target.
  while (coolDown > 0) {
    Unit_Ability* waiting = ability.get();
    if (!waiting || !waiting->TargetRequired || waiting->FindInitialTargets(this) > 0) break;
    co_await engine::WaitForSeconds{kTargetWait};
  }
  while (stunned || destroyed) co_await engine::NextFrame{};
  Unit_Ability* cast = ability.get();
  if (!cast) co_return;
  // Read before the cast and the wait, after which the instance may no longer be there to ask.
  const bool again = cast->EffectTiming == Unit_Ability::Timing::PeriodicAOE;
  cast->StartAOE();
  co_await engine::WaitForSeconds{coolDown};
  // Each repeat is a new routine with its own instance. With a cooldown of 8, the next instance is
  // taken 8 seconds after this cast and may then still wait for a target.
  if (again) StartCoroutine(AOEAbilityRoutine(coolDown, abilityObject));
}

void Unit::PrepareAbilityPools(const Unit_Ability& ability) {
  if (ability.EffectTiming != Unit_Ability::Timing::AttackReplacement)
    ObjectPoolManager::New(ability.gameObject(), kAbilitiesInReserve);
  // Runs for attack replacements too, although they get no pool of their own above.
  ability.PreparePools();
}

Unit_Ability* Unit::SpawnUnit_Ability(const engine::GameObject* abilityObject) {
  if (!abilityObject) return nullptr;
  engine::GameObject* object = ObjectPoolManager::Spawn(abilityObject, transform().position(),
                                                        abilityObject->transform().rotation(), -1,
                                                        kAbilitiesInReserve);
  auto* ability = object ? object->GetComponent<Unit_Ability>() : nullptr;
  if (!ability) return nullptr;
  // Init comes before the placing, so it sees the instance at the unit's position, where it also
  // stays when no position transform is set.
  ability->Init(this);
  if (const engine::GameObject* place = ability->AbilityPositionTransform.get())
    object->transform().SetPosition(place->transform().position());
  if (ability->AttachToParent) object->SetParent(gameObject());
  return ability;
}

}  // namespace Vantor
