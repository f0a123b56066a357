#pragma once
// The level's hub: the game-wide events the level's systems raise and listen to, the physics layer numbers, the
// shared range and touch queries, and the process-wide template tables. All state is static and survives scene
// loads.
//
// Inside namespace Vantor the name `Vantor` means this class; from outside write Vantor::Vantor.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

// The hub's events, one line each: X(raise operation, event, argument types). Units, abilities and perks are passed
// as raw pointers that are valid only during the call: a listener that needs one later keeps an engine::Ref. The
// events are declared from this list and UnsubscribeAll and ClearAllEvents walk it, so none can be left out of them.
#define VANTOR_HUB_EVENTS(X)                                     \
  X(OnGameMessage, onGameMessageE, const std::string&)           \
  X(OnLife, onLifeE, int)                                        \
  X(OnFastForward, onFastForwardE, bool)                         \
  X(OnGameOver, onGameOverE, bool)                               \
  X(OnNewWave, onNewWaveE, int)                                  \
  X(OnWaveCleared, onWaveClearedE, int)                          \
  X(OnEnableSpawn, onEnableSpawnE)                               \
  X(OnSpawnTimer, onSpawnTimerE, float)                          \
  X(OnResource, onResourceE, const std::vector<int>&)            \
  X(OnDragNDrop, onDragNDropE, bool)                             \
  X(OnNewBuildableTower, onNewBuildableTowerE, UnitTower*)       \
  X(OnNewUnit, onNewUnitE, Unit*)                                \
  X(OnUnitDamaged, onUnitDamagedE, Unit*)                        \
  X(OnUnitCreepDestroyed, onCreepDestroyedE, UnitCreep*)         \
  X(OnCreepDestination, onCreepDestinationE, UnitCreep*)         \
  X(OnTowerConstructing, onTowerConstructingE, UnitTower*)       \
  X(OnTowerConstructed, onTowerConstructedE, UnitTower*)         \
  X(OnTowerUpgrading, onTowerUpgradingE, UnitTower*)             \
  X(OnTowerUpgraded, onTowerUpgradedE, UnitTower*)               \
  X(OnTowerSold, onTowerSoldE, UnitTower*)                       \
  X(OnUnitTowerDestroyed, onTowerDestroyedE, UnitTower*)         \
  X(OnNewAbility, onNewAbilityE, Ability*)                       \
  X(OnAbilityActivated, onAbilityActivatedE, Ability*)           \
  X(OnAbilityTargetSelectModeE, onAbilitySelectingTargetE, bool) \
  X(OnAbilityReady, onAbilityReadyE, Ability*)                   \
  X(OnEnergyFull, onEnergyFullE)                                 \
  X(OnFPSMode, onFPSModeE, bool)                                 \
  X(OnFPSShoot, onFPSShootE)                                     \
  X(OnFPSReload, onFPSReloadE, bool)                             \
  X(OnFPSSwitchWeapon, onFPSSwitchWeaponE)                       \
  X(OnFPSSwitchCamera, onFPSSwitchCameraE)                       \
  X(OnPerkPurchased, onPerkPurchasedE, Perk*)                    \
  X(OnPerkPoint, onPerkPointE)

namespace Vantor {

class Unit;
class UnitCreep;
class UnitTower;
class Ability;
class Perk;
class FPSWeapon;

class Vantor {
 public:
  Vantor() = delete;

  // The 33 events, declared from VANTOR_HUB_EVENTS above. Subscribe with the subscribing component
  // (Subscribe(this, &Type::Method) or Subscribe(*this, lambda)); unsubscribe with the returned id or with the
  // component. Raise through the operations below, named by the list's first column.
#define VANTOR_DECLARE_EVENT(raise, event, ...) static inline engine::Event<__VA_ARGS__> event;
  VANTOR_HUB_EVENTS(VANTOR_DECLARE_EVENT)
#undef VANTOR_DECLARE_EVENT

  /// Removes every handler `subscriber` added to any of the events (a listener's OnDisable).
  static void UnsubscribeAll(const engine::Object& subscriber);
  /// Drops every handler of every event (tests that start over).
  static void ClearAllEvents();

  // Raise operations: synchronous calls to every live subscriber in subscription order.
  static void OnGameMessage(const std::string& msg) { onGameMessageE.Raise(msg); }
  /// valueChanged: the change in life, negative for a loss.
  static void OnLife(int valueChanged) { onLifeE.Raise(valueChanged); }
  static void OnFastForward(bool ff) { onFastForwardE.Raise(ff); }
  static void OnGameOver(bool playerWon) { onGameOverE.Raise(playerWon); }
  /// waveID: the new wave's number, counted from 1.
  static void OnNewWave(int waveID) { onNewWaveE.Raise(waveID); }
  /// waveID: the cleared wave's index, counted from 0.
  static void OnWaveCleared(int waveID) { onWaveClearedE.Raise(waveID); }
  static void OnEnableSpawn() { onEnableSpawnE.Raise(); }
  /// time: seconds until the next wave.
  static void OnSpawnTimer(float time) { onSpawnTimerE.Raise(time); }
  /// One change per resource type, in the resource table's order.
  static void OnResource(const std::vector<int>& valueChangedList) { onResourceE.Raise(valueChangedList); }
  static void OnDragNDrop(bool flag) { onDragNDropE.Raise(flag); }
  static void OnNewBuildableTower(UnitTower* tower) { onNewBuildableTowerE.Raise(tower); }
  static void OnNewUnit(Unit* unit) { onNewUnitE.Raise(unit); }
  static void OnUnitDamaged(Unit* unit) { onUnitDamagedE.Raise(unit); }
  static void OnUnitCreepDestroyed(UnitCreep* unit) { onCreepDestroyedE.Raise(unit); }
  static void OnCreepDestination(UnitCreep* creep) { onCreepDestinationE.Raise(creep); }
  static void OnTowerConstructing(UnitTower* tower) { onTowerConstructingE.Raise(tower); }
  static void OnTowerConstructed(UnitTower* tower) { onTowerConstructedE.Raise(tower); }
  static void OnTowerUpgrading(UnitTower* tower) { onTowerUpgradingE.Raise(tower); }
  static void OnTowerUpgraded(UnitTower* tower) { onTowerUpgradedE.Raise(tower); }
  static void OnTowerSold(UnitTower* tower) { onTowerSoldE.Raise(tower); }
  static void OnUnitTowerDestroyed(UnitTower* unit) { onTowerDestroyedE.Raise(unit); }
  static void OnNewAbility(Ability* ability) { onNewAbilityE.Raise(ability); }
  static void OnAbilityActivated(Ability* ability) { onAbilityActivatedE.Raise(ability); }
  static void OnAbilityTargetSelectModeE(bool flag) { onAbilitySelectingTargetE.Raise(flag); }
  static void OnAbilityReady(Ability* ability) { onAbilityReadyE.Raise(ability); }
  static void OnEnergyFull() { onEnergyFullE.Raise(); }
  static void OnFPSMode(bool flag) { onFPSModeE.Raise(flag); }
  static void OnFPSShoot() { onFPSShootE.Raise(); }
  static void OnFPSReload(bool flag) { onFPSReloadE.Raise(flag); }
  static void OnFPSSwitchWeapon() { onFPSSwitchWeaponE.Raise(); }
  static void OnFPSSwitchCamera() { onFPSSwitchCameraE.Raise(); }
  static void OnPerkPurchased(Perk* perk) { onPerkPurchasedE.Raise(perk); }
  static void OnPerkPoint() { onPerkPointE.Raise(); }

  // Physics layers (a mask has bit 1 << layer set for each layer it includes).
  /// Creeps that neither fly nor defend.
  static constexpr int GetLayerCreep() { return 31; }
  /// Flying creeps that do not defend.
  static constexpr int GetLayerCreepF() { return 30; }
  /// Creeps of creep type Defense: the player's defenders.
  static constexpr int GetLayerDefender() { return 25; }
  static constexpr int GetLayerTower() { return 29; }
  static constexpr int GetLayerShootObject() { return 28; }
  static constexpr int GetLayerPlatform() { return 27; }
  /// Ground for ray casts (rally points, ability targets, path finding).
  static constexpr int GetLayerTerrain() { return 26; }
  static constexpr int GetLayerUI() { return 5; }

  /// Live units whose own position lies within `range` of `pos` (and farther than `minRange` when it is above 0),
  /// found through the physics overlap on `mask`, in the order the overlap reports them; not sorted. The pointers
  /// are valid during this frame's call only.
  static std::vector<Unit*> GetUnitInRange(const engine::Vec3& pos, float range, float minRange, uint32_t mask);
  static std::vector<Unit*> GetUnitInRange(const engine::Vec3& pos, float range, uint32_t mask) {
    return GetUnitInRange(pos, range, 0, mask);
  }
  /// The same into `units` (cleared first), for callers that scan often and keep one buffer.
  static void GetUnitInRange(const engine::Vec3& pos, float range, float minRange, uint32_t mask,
                             std::vector<Unit*>& units);

  /// Screen position (pixels, z = 0) of the current touch with this finger id; (0, -50, 0) when there is none.
  static engine::Vec3 GetTouchPosition(int pointerID);
  /// The touch with this finger id began this frame.
  static bool IsTouchStarting(int pointerID);
  /// The touch with this finger id ended this frame (a cancelled touch does not count).
  static bool IsTouchEnding(int pointerID);

  /// Loads the tower, ability, perk and weapon tables on the first call of the process; later calls do nothing.
  /// A missing or bad table file is logged (naming the file) and leaves that table empty.
  static void InitDB();
  /// The tables have been loaded (the `init` flag).
  static bool IsDBInitialised();
  /// Forgets the loaded tables so that the next InitDB loads them again (tests and tools).
  static void ResetDB();

  // New lists holding the tables' own elements, in order: the caller may reorder or shorten its list freely,
  // but the elements are the shared templates (clone before changing one). Templates live for the process.
  static std::vector<engine::Ref<Unit>> GetTowerDBList();
  static std::vector<const Ability*> GetAbilityDBList();
  static std::vector<const Perk*> GetPerkDBList();
  static std::vector<engine::Ref<FPSWeapon>> GetFpsWeaponDBList();

  /// The first tower template whose templateID is `id`; none when there is no match.
  static engine::Ref<Unit> GetDBTower(int id);
  /// The first ability (perk) of the table whose ID is `id`; nullptr when there is no match.
  static const Ability* GetDBAbility(int id);
  static const Perk* GetDBPerk(int id);
  /// The first weapon template whose templateID is `id`; none when there is no match.
  static engine::Ref<FPSWeapon> GetDBFpsWeapon(int id);
};

}  // namespace Vantor
