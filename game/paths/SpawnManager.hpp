#pragma once
// Sends the level's attackers in waves of sub-waves, counts the creeps still alive per wave and in all, pays the
// wave-cleared rewards, starts the next wave under one of three spawn modes, and wins the level when every wave is
// cleared. One per level; its operations are static and act on `instance`.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/EnumNames.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Ref.hpp"
#include "game/paths/Wave.hpp"
#include "game/paths/WaveGenerator.hpp"

namespace Vantor {

class PathTD;
class UnitCreep;

/// When the next wave starts: on a timer, once the field is clear, or when the player calls it.
enum class _SpawnMode { Continous = 0, WaveCleared = 1, Round = 2 };
ENGINE_ENUM_NAMES(_SpawnMode, {{_SpawnMode::Continous, "Continous"},
                               {_SpawnMode::WaveCleared, "WaveCleared"},
                               {_SpawnMode::Round, "Round"}})
/// The authored list of waves, or endless generated ones.
enum class _SpawnLimit { Finite = 0, Infinite = 1 };
ENGINE_ENUM_NAMES(_SpawnLimit, {{_SpawnLimit::Finite, "Finite"}, {_SpawnLimit::Infinite, "Infinite"}})

class SpawnManager : public engine::Component {
  ENGINE_COMPONENT(SpawnManager)
  _SpawnMode spawnMode = _SpawnMode::Continous;
  _SpawnLimit spawnLimit = _SpawnLimit::Finite;
  /// The player may call the next wave early (Continous, WaveCleared).
  bool allowSkip = false;
  /// The first wave starts by itself after autoStartDelay seconds (counted down in place).
  bool autoStart = false;
  float autoStartDelay = 5.0f;
  /// With Finite, each authored wave is replaced by a generated one.
  bool procedurallyGenerateWave = false;
  /// Path of sub-waves that name none.
  engine::Ref<PathTD> defaultPath;
  /// Index of the wave last started; -1 before the first.
  int currentWaveID = -1;
  /// A wave is still releasing its sub-waves.
  bool spawning = false;
  /// Creeps spawned and not yet cleared, over all waves.
  int activeUnitCount = 0;
  /// Creeps spawned so far, including those released by dying creeps.
  int totalSpawnCount = 0;
  int waveClearedCount = 0;
  std::vector<Wave> waveList;
  WaveGenerator waveGenerator;
  /// Countdown to the next wave in Continous mode, and the basis of the early-call bonus (seconds).
  float spawnCD = 0;
  /// Duration of the wave last started by the spawner's own routine or an early call.
  float waveLength = 0;

  /// The spawner of the current level; none outside a level.
  static inline engine::Ref<SpawnManager> instance;
  /// Resource type 0 paid per whole second left when a wave is called early.
  static constexpr int EarlyWaveMultiplier = 5;

  /// Registers as instance.
  void Awake() override;
  /// Default path, generated waves, wave ids, and the auto-start countdown.
  void Start() override;
  void OnDestroy() override;
  void Reflect(engine::Fields& f) override;

  /// Starts the first wave, or calls the next one early where the mode allows it (paying the early bonus).
  static void Spawn();
  /// A creep died: it is cleared from its wave.
  static void OnUnitDestroyed(UnitCreep* unit);
  /// A creep reached the end of its path: cleared from its wave unless already destroyed. `leaving` says it leaves
  /// play now (a path that does not loop), so it no longer counts as a boss still in the field.
  static void OnCreepReachDestination(UnitCreep* creep, bool leaving = true);
  /// Counts a creep that entered play outside a sub-wave (released by a dying creep, spawned by an ability) in its
  /// wave; answers the new totalSpawnCount (-1 without a spawner).
  static int AddDestroyedSpawn(UnitCreep* unit);
  /// -1 without a spawner or in Infinite; otherwise the number of waves.
  static int GetTotalWaveCount();
  /// 0 without a spawner; otherwise currentWaveID.
  static int GetCurrentWaveID();
  /// Seconds to the next wave in Continous mode; -1 in the other modes, and after the last wave of a Finite list.
  static float GetTimeToNextSpawn();
  static int GetActiveUnitCount();

  /// Starts the next wave unless one is still releasing; answers its duration (0 when nothing started).
  float SpawnWaveFinite();

 private:
  /// Makes the object pool of every creep kind the waves (or the generator) can release, with 2 copies each.
  void PreparePools();
  void SpawnCall();
  void OnUnitCleared(UnitCreep& creep, bool leaving);
  /// Every sub-wave of `wave` has finished releasing; clears it when none of its creeps is left (and then, in
  /// WaveCleared mode, starts the next one). May remove the wave from the list.
  void WaveSpawned(Wave& wave);
  /// Marks the wave cleared, pays its rewards and wins the level after the last one (unless a boss is in the
  /// field other than `leaving`).
  void ClearWave(Wave& wave, const UnitCreep* leaving);
  bool AllWavesCleared() const;
  bool BossInField(const UnitCreep* leaving) const;
  Wave* FindWave(int waveID);
  engine::Routine AutoStartRoutine();
  engine::Routine ContinousRoutine();
  engine::Routine SubWaveRoutine(int waveID, int subWaveIndex);
};

}  // namespace Vantor
