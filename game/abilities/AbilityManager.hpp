#pragma once
// The player's abilities in a level, and their energy. The level's abilities are clones of the ability table's
// (minus those left out); selecting one checks energy, cooldown and use limit, then either waits for the player to
// pick a target (a point, or a unit) or fires at once over the whole map. Firing takes the energy, starts the
// cooldown, gives life or resources, places the effect object and, after the effect delay, applies the effect to
// the units in range. Energy comes only from the level start and from cleared waves, capped at GetEnergyFull().
// One per level; its class operations act on `instance` and do nothing (or answer 0) without one.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "game/abilities/Ability.hpp"

namespace engine {
class GameObject;
}

namespace Vantor {

class Unit;

class AbilityManager : public engine::Component {
  ENGINE_COMPONENT(AbilityManager)
  /// Ability IDs left out of this level (authored).
  std::vector<int> unavailableIDList;
  /// IDs of the abilities taken from the table.
  std::vector<int> availableIDList;
  /// The level's abilities in bar order; the ability bar's button index is an index into it.
  std::vector<Ability> abilityList;
  /// Target marker of abilities without their own; a hidden copy under the manager after Init.
  engine::Ref<engine::GameObject> defaultIndicator;
  bool isSelectingTarget = false;
  /// Carried; nothing reads it.
  engine::Ref<engine::GameObject> currentIndicator;
  /// The level starts with fullEnergy (the perk bonus to the pool is not added).
  bool startWithFullEnergy = false;
  // Carried; there is no energy regeneration over time.
  bool onlyChargeOnSpawn = false;
  float energyRate = 2;
  /// Size of the energy pool before the perk bonus.
  float fullEnergy = 100;
  float energy = 0;
  /// Layers target rays hit: platforms, plus the terrain.
  uint32_t maskAOE = 0;

  /// The level's ability manager; none while the level has none.
  static inline engine::Ref<AbilityManager> instance;

  /// Start-up, by the level controller after the perk and build managers.
  void Init();
  void OnDestroy() override;
  void Reflect(engine::Fields& f) override;

  static bool IsOn() { return static_cast<bool>(instance); }
  /// The level's abilities (an empty list without a manager); valid until the next AddNewAbility.
  static std::vector<Ability>& GetAbilityList();
  static int GetAbilityCount();
  static bool IsSelectingTarget();
  /// Selects ability `index`: "" when it waits for a target or has fired, else the refusal ("Insufficient
  /// Energy", "Ability is on cooldown", "Usage limit exceed"). Energy is taken only when it fires.
  static std::string SelectAbility(int index, int pointerID = -1);
  /// Ends a running target selection without firing (no cost).
  static void ExitSelectingTargetMode();
  /// Adds energy up to GetEnergyFull(); nothing without a manager.
  static void GainEnergy(int value);
  static float GetEnergy();
  /// fullEnergy plus the perk bonus to the pool.
  static float GetEnergyFull();
  static float GetAbilityCurrentCD(int index);
  /// Position of that very record in the list, -1 if it is not one of them.
  static int GetAbilityIndex(const Ability& ability);
  /// Makes an ability available during the level unless one with its ID is; raises OnNewAbility.
  static void AddNewAbility(const Ability& ability);
  /// The stored count of a backpack item; a damaged count (negative, or not a number) reads 0 with a warning.
  static int GetStoredItemCount(const std::string& itemKey);

  /// Fires `ab` (one of abilityList) at `pos`, on `unit` for a single-unit pick: takes its energy, counts the
  /// use, starts its cooldown, gives life and resources, takes one stored item of a backpack ability and starts
  /// the effect. Callers check IsAvailable first (the command layer does).
  void ActivateAbility(Ability& ab, const engine::Vec3& pos, Unit* unit = nullptr);
  /// Starts the cooldown of `ab` (one of abilityList).
  void StartCooldown(Ability& ab);

 private:
  engine::Routine SelectAbilityTargetRoutine(int index, int pointerID);
  engine::Routine ApplyAbilityEffect(int index, engine::Vec3 pos, engine::Ref<Unit> tgtUnit);
  engine::Routine CooldownRoutine(int index);
  /// Fires a pick through the command layer, so that it is recorded like any player action; its refusal or "".
  std::string FirePick(int index, const engine::Vec3& pos, Unit* unit);
  /// The marker ability `index` shows while its target is picked, sized for it.
  engine::GameObject* MarkerFor(const Ability& ability);
};

}  // namespace Vantor
