#pragma once
// A tower: the unit the player builds on a platform. It adds to the unit a kind, a timed construction and
// deconstruction with progress, an upgrade graph (more stat levels of the same tower, or replacement by one of up to
// two next towers), a running value refunded on sale, the drag-and-drop preview and its stat description.
//
// A tower is a template (never in play), a sample (an inactive clone kept by the build manager to preview and price
// a build) or a live tower standing on a platform.
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "game/units/Unit.hpp"

class Barracks;

namespace Vantor {

class PlatformTD;

enum class _TowerType { Turret = 0, AOE = 1, Support = 2, Resource = 3, Mine = 4, Block = 5 };
enum class _TargetMode { Hybrid = 0, Air = 1, Ground = 2 };
enum class _Construction { None = 0, Constructing = 1, Deconstructing = 2 };

class UnitTower : public Unit {
  ENGINE_COMPONENT(UnitTower)

  /// The Maori display name and description (unitName and desp are the English ones).
  std::string nameMaori;
  std::string despMaori;
  _TowerType type = _TowerType::Turret;
  _TargetMode targetMode = _TargetMode::Hybrid;
  bool disableInBuildManager = false;  // left out of the build manager's tower list
  bool canBeSold = true;
  int FPSWeaponID = -1;  // carried; nothing reads it
  /// The towers this one can be replaced by; index = upgrade path. Shared templates.
  std::vector<engine::Ref<UnitTower>> nextLevelTowerList;
  engine::Ref<UnitTower> prevLevelTower;  // carried; nothing reads it
  /// What the tower is worth, one amount per resource type; a sale refunds a share of it.
  std::vector<int> value;
  bool hideWhenBuilding = false;
  engine::Ref<engine::GameObject> buildingEffect;  // effect template spawned when a construction starts
  bool destroyBuildingEffect = true;
  float destroyBuildingDuration = 1.5f;
  engine::Ref<engine::GameObject> builtEffect;  // effect template spawned when a construction completes
  bool destroyBuiltEffect = true;
  float destroyBuiltDuration = 1.5f;
  _Construction construction = _Construction::None;
  engine::Ref<engine::GameObject> centerPosition;  // area pulses start here; the tower's own object when unset
  engine::Ref<Barracks> _unitController;          // made by InitTower
  engine::Ref<engine::GameObject> RallyIndicator;
  float ReticleScale = 0;
  engine::Ref<Unit> unitTemplate;  // defender the barracks fields
  float defenderRespawnTime = 8;
  int defenderCount = 2;
  float defenderOffsetRadius = 3;
  float defenderRallyRadius = 10;
  engine::Ref<Unit> secondUnit;
  float secondUnitTimer = 8;
  int secondUnitCount = 2;
  engine::Ref<PlatformTD> occupiedPlatform;
  int occupiedNode = -1;  // node of occupiedPlatform's grid this tower blocks; -1 for none
  float buildProgress = 0;  // 0..1 through the current (de)construction
  bool isSampleTower = false;
  engine::Ref<UnitTower> srcTower;  // for a sample: the template it was cloned from
  static inline bool inDragNDropRoutine = false;  // one drag at a time, process-wide
  int level = 1;         // shown level; +1 per upgrade
  int UpgradeLevel = 0;  // carried; nothing reads it

  /// Creation: tower layer, the unit's creation, empty upgrade entries dropped, at least one stat.
  void Awake() override;
  void Start() override {}
  /// The unit's step, then the shooters face the target.
  void Update() override;
  void Reflect(engine::Fields& f) override;

  /// Puts a newly placed live tower into play with instance identifier `ID`: barracks, value, fitted cost lists and
  /// the attack routine of its type.
  void InitTower(int ID);
  void SetPlatform(PlatformTD* platform, int node);
  /// Starts the construction over the current stat's buildDuration; raises OnTowerUpgrading when isUpgrade, else
  /// OnTowerConstructing, and on completion OnTowerUpgraded or OnTowerConstructed.
  void Build(bool isUpgrade = false);
  /// Starts the deconstruction over the current stat's unBuildDuration; the refund is paid when it ends.
  void UnBuild();
  /// UnBuild when canBeSold; otherwise nothing.
  void Sell();
  bool IsInConstruction() override { return construction != _Construction::None; }
  bool IsInConstruction() const { return construction != _Construction::None; }
  /// buildProgress while (de)constructing, else 0.
  float GetBuildProgress() const;
  /// 0 no next tower, 1 first path only, 2 second path only, 3 both. Further stat levels are not reported.
  int ReadyToBeUpgrade() const;
  /// Whether next tower `ID` exists and the level does not withhold it.
  bool IsNextTowerOffered(int ID) const;
  /// Charges and starts the next stat level, or the replacement by next tower `ID`. The refusal message, or "".
  std::string Upgrade(int ID = 0);
  /// The refusal of an upgrade along a path this tower does not have, in the player's language.
  static std::string NoSuchUpgradeMessage();
  std::string UpgradeToNextStat();
  /// Replaces this tower by a clone of nextLevelTowerList[ID] (clamped) keeping the identifier, platform, rally
  /// point and value; this tower's object is destroyed at the end of the frame.
  std::string UpgradeToNextTower(int ID = 0);
  /// Price of a build (sample tower) or of upgrade path `ID` (live tower), after perk reductions, halves to even.
  /// Empty (logged) for an upgrade path that does not exist.
  std::vector<int> GetCost(int ID = 0) const;
  float GetBuildCostMultiplier() const;
  float GetUpgradeCostMultiplier() const;
  /// The refund a sale would pay: value times the level's refund ratio, truncated per resource.
  std::vector<int> GetValue() const;
  void AddValue(const std::vector<int>& list);
  int GetLevel() const { return level; }
  void SetLevel(int lvl) { level = lvl; }
  /// True for Turret, AOE and Mine.
  bool DealDamage() const;
  void SetupTargetLayerMask();
  /// Steps the priority by i: 5 or more wraps to 0, below 0 to 4.
  void IterateTargetPriority(int i = 1) override;
  void ChangeScanAngle(int angle) override;
  void BeginSettingRallyPoint();
  /// The tower was killed: OnUnitTowerDestroyed, then RemoveFromGame.
  void Destroyed(float delay = 0) override;
  /// Takes the tower out of play: defenders leave, the platform is freed, the unit is destroyed.
  void RemoveFromGame();
  bool IsSampleTower() const { return isSampleTower; }
  /// Makes this instance the sample of `tower`: parked out of sight, cost lists fitted to the resource count.
  void SetAsSampleTower(UnitTower* tower);
  /// Drag-and-drop placement of a sample: follows the pointer (-1 mouse, else a touch id) and builds on release.
  engine::Routine DragNDropRoutine(int pointerID = -1);
  static void ExitDragNDrop() { inDragNDropRoutine = false; }
  static bool InDragNDrop() { return inDragNDropRoutine; }
  /// The current stat's description: its own text when useCustomDesp, else one made from the stats.
  std::string GetDespStats() const;
  /// Area pulse of an AOE tower: every melee cooldown, applies an attack to every target within projectile range.
  engine::Routine AOETowerRoutine();

  /// Pads with zeros or trims from the end to the resource count.
  static void FitToResourceCount(std::vector<int>& list);

 private:
  engine::Routine Building(bool isUpgrade, float duration, bool reverse);
  void StartBuilding(bool isUpgrade, float duration, bool reverse);
  void SetRenderersVisible(bool visible);
  engine::Vec3 CenterPoint() const;

  engine::RoutineHandle buildingRoutine_;
};

}  // namespace Vantor
