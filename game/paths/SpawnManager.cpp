#include "game/paths/SpawnManager.hpp"

#include <algorithm>

#include "engine/core/Fields.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "game/abilities/AbilityManager.hpp"
#include "game/abilities/Unit_Ability.hpp"
#include "game/abilities/PerkManager.hpp"
#include "game/core/GameControl.hpp"
#include "game/core/ObjectPoolManager.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/core/Vantor.hpp"
#include "game/creeps/UnitCreep.hpp"
#include "game/paths/PathTD.hpp"

namespace Vantor {

void SpawnManager::Awake() { instance = this; }

void SpawnManager::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void SpawnManager::Reflect(engine::Fields& f) {
  Component::Reflect(f);
  // A delay below 0 starts the first wave at once, as 0 does.
  f("spawnMode", spawnMode)("spawnLimit", spawnLimit)("allowSkip", allowSkip)("autoStart", autoStart)(
      "autoStartDelay", autoStartDelay, engine::Range::NonNegative().Clamped())(
      "procedurallyGenerateWave", procedurallyGenerateWave)("defaultPath", defaultPath)("waveList", waveList)(
      "waveGenerator", waveGenerator);
  // A level that can never start or clear a wave would run until it timed out.
  f.Rule(spawnLimit == _SpawnLimit::Infinite || !waveList.empty(), "waveList",
         "a Finite spawner needs at least one wave");
  bool generates = spawnLimit == _SpawnLimit::Infinite || procedurallyGenerateWave;
  bool anyKind = std::any_of(waveGenerator.unitSettingList.begin(), waveGenerator.unitSettingList.end(),
                             [](const ProceduralUnitSetting& setting) { return setting.enabled; });
  f.Rule(!generates || anyKind, "waveGenerator/unitSettingList",
         "the wave generator needs an enabled creep kind to make waves from");
}

void SpawnManager::Start() {
  if (!defaultPath.get()) {
    engine::Log::Debug("DefaultPath on SpawnManager not assigned, auto search for one");
    defaultPath = world()->FindObjectOfType<PathTD>();
  }
  if (spawnLimit == _SpawnLimit::Infinite || procedurallyGenerateWave) {
    waveGenerator.Init();
    if (defaultPath.get() && waveGenerator.pathList.empty()) waveGenerator.pathList.push_back(defaultPath);
  }
  if (spawnLimit == _SpawnLimit::Infinite) {
    waveList.clear();
  } else if (procedurallyGenerateWave) {
    for (size_t i = 0; i < waveList.size(); ++i)
      if (std::optional<Wave> generated = waveGenerator.Generate(static_cast<int>(i))) waveList[i] = *generated;
  }
  if (spawnLimit == _SpawnLimit::Finite) {
    for (size_t i = 0; i < waveList.size(); ++i) {
      waveList[i].waveID = static_cast<int>(i);
      // Such a wave never finishes releasing, which holds back every later wave: say so while the level starts.
      for (size_t s = 0; s < waveList[i].subWaveList.size(); ++s)
        if (!waveList[i].subWaveList[s].unit.get())
          engine::Log::Warning("Wave {} sub-wave {} has no creep kind; the wave can never be cleared", i + 1, s);
    }
  }
  PreparePools();
  if (autoStart) StartCoroutine(AutoStartRoutine());
}

void SpawnManager::PreparePools() {
  // Every kind the level can release is known now; making its pool here keeps the first release of each kind from
  // building one mid-wave (and from warning that it had to).
  std::vector<const engine::GameObject*> kinds;
  auto add = [&kinds](const engine::GameObject* kind) {
    if (kind && std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
  };
  for (const Wave& wave : waveList)
    for (const SubWave& s : wave.subWaveList) add(s.unit.get());
  for (const ProceduralUnitSetting& setting : waveGenerator.unitSettingList) add(setting.unit.get());
  // Creeps released by dying creeps or called by their abilities come from pools too; a released kind may release
  // another. The abilities' effect objects are pooled now as well; each creep pools its own casts when it is made.
  std::vector<const Unit_Ability*> abilities;
  for (size_t i = 0; i < kinds.size(); ++i) {
    const UnitCreep* creep = kinds[i]->GetComponent<UnitCreep>();
    if (!creep) continue;
    if (const UnitCreep* released = creep->spawnUponDestroyed.get()) add(released->gameObject());
    for (const UnitStat& stat : creep->stats)
      for (const engine::Ref<Unit_Ability>& entry : stat.unitAbilities)
        if (const Unit_Ability* ability = AbilityOf(entry)) {
          abilities.push_back(ability);
          if (const UnitCreep* called = ability->UnitTemplate.get()) add(called->gameObject());
        }
  }
  for (const engine::GameObject* kind : kinds) ObjectPoolManager::New(kind, 2);
  for (const Unit_Ability* ability : abilities) ability->PreparePools();
}

engine::Routine SpawnManager::AutoStartRoutine() {
  while (autoStartDelay > 0 && currentWaveID < 0) {
    autoStartDelay -= engine::Time::deltaTime();
    spawnCD = autoStartDelay;
    co_await engine::NextFrame{};
  }
  if (currentWaveID < 0) SpawnCall();
}

void SpawnManager::Spawn() {
  if (SpawnManager* spawner = instance.get()) spawner->SpawnCall();
}

void SpawnManager::SpawnCall() {
  if (GameControl::IsGameOver()) return;
  if (currentWaveID < 0) {
    if (spawnMode == _SpawnMode::Continous) StartCoroutine(ContinousRoutine());
    else SpawnWaveFinite();
    GameControl::StartGame();
    return;
  }

  bool finite = spawnLimit == _SpawnLimit::Finite;
  bool allowed = false;
  if (spawnMode == _SpawnMode::Continous || spawnMode == _SpawnMode::WaveCleared) {
    allowed = allowSkip;
  } else if (finite) {
    allowed = currentWaveID < static_cast<int>(waveList.size()) && waveList[static_cast<size_t>(currentWaveID)].cleared;
  } else {
    allowed = waveList.empty();
  }
  // After the last wave of a list there is nothing left to call: no bonus for starting nothing.
  if (finite && currentWaveID >= static_cast<int>(waveList.size()) - 1) allowed = false;
  if (!allowed) return;

  ResourceManager::GainResource(0, EarlyWaveMultiplier * static_cast<int>(spawnCD));
  spawnCD = waveLength = SpawnWaveFinite();
}

engine::Routine SpawnManager::ContinousRoutine() {
  while (true) {
    if (GameControl::IsGameOver()) co_return;
    float duration = SpawnWaveFinite();
    spawnCD = waveLength = duration;
    if (spawnLimit == _SpawnLimit::Finite && currentWaveID >= static_cast<int>(waveList.size())) co_return;
    co_await engine::NextFrame{};
    while (spawnCD > 0) {
      spawnCD -= engine::Time::deltaTime();
      if (spawnCD > 0) co_await engine::NextFrame{};
    }
  }
}

float SpawnManager::SpawnWaveFinite() {
  if (spawning) return 0;
  spawning = true;
  currentWaveID += 1;
  bool finite = spawnLimit == _SpawnLimit::Finite;
  if (finite && currentWaveID >= static_cast<int>(waveList.size())) return 0;

  Vantor::OnNewWave(currentWaveID + 1);
  if (!finite) {
    std::optional<Wave> generated = waveGenerator.Generate(currentWaveID);
    if (!generated) return 0;
    generated->waveID = currentWaveID;
    waveList.push_back(std::move(*generated));
  }
  const Wave& wave = finite ? waveList[static_cast<size_t>(currentWaveID)] : waveList.back();
  int waveID = wave.waveID;
  float duration = wave.duration;
  int subWaves = static_cast<int>(wave.subWaveList.size());

  bool lastOfList = finite && currentWaveID == static_cast<int>(waveList.size()) - 1;
  if (spawnMode == _SpawnMode::Continous && !lastOfList) Vantor::OnSpawnTimer(duration);
  for (int i = 0; i < subWaves; ++i) StartCoroutine(SubWaveRoutine(waveID, i));
  if (subWaves == 0 && finite) {
    // Nothing to release: the wave is spawned at once, or it would hold back every later wave. (Not for endless
    // waves: a generator without creep kinds would chain empty waves without end.)
    engine::Log::Warning("Wave {} has no sub-wave; it is spawned and cleared at once", currentWaveID + 1);
    WaveSpawned(waveList[static_cast<size_t>(currentWaveID)]);
  }
  return duration;
}

engine::Routine SpawnManager::SubWaveRoutine(int waveID, int subWaveIndex) {
  // The wave list may grow (endless waves) while this waits, so the wave is looked up again after every wait.
  Wave* wave = FindWave(waveID);
  if (!wave) co_return;
  if (!wave->subWaveList[static_cast<size_t>(subWaveIndex)].unit.get()) {
    engine::Log::Warning("Wave {} sub-wave {} has no creep kind; nothing is released", waveID + 1, subWaveIndex);
    co_return;
  }
  co_await engine::WaitForSeconds{wave->subWaveList[static_cast<size_t>(subWaveIndex)].delay};

  int released = 0;
  while (true) {
    wave = FindWave(waveID);
    if (!wave) co_return;
    SubWave& s = wave->subWaveList[static_cast<size_t>(subWaveIndex)];
    if (released >= s.count) break;
    const engine::GameObject* kind = s.unit.get();
    if (!kind) {
      engine::Log::Warning("no creep has been assigned to subwave");
      break;
    }
    if (!s.unitC.get()) s.unitC = kind->GetComponent<UnitCreep>();
    const UnitCreep* kindCreep = s.unitC.get();
    PathTD* path = s.path.get() ? s.path.get() : defaultPath.get();
    engine::GameObject* spawnPoint = path ? path->GetSpawnPoint() : nullptr;
    if (!kindCreep || !spawnPoint) {
      engine::Log::Error("Wave {} sub-wave {}: {}", waveID + 1, subWaveIndex,
                         kindCreep ? "no path to walk" : "its creep kind has no UnitCreep");
      break;
    }

    engine::GameObject* object = ObjectPoolManager::Spawn(kind, spawnPoint->transform().position(),
                                                          spawnPoint->transform().rotation(), -1, 2);
    UnitCreep* creep = object ? object->GetComponent<UnitCreep>() : nullptr;
    if (!creep) break;
    creep->defaultHP = s.overrideHP > 0 ? s.overrideHP : kindCreep->defaultHP;
    creep->defaultShield = s.overrideShield > 0 ? s.overrideShield : kindCreep->defaultShield;
    creep->moveSpeed = s.overrideMoveSpd > 0 ? s.overrideMoveSpd : kindCreep->moveSpeed;
    creep->Init(path, totalSpawnCount, wave->waveID, nullptr);
    activeUnitCount += 1;
    totalSpawnCount += 1;
    wave->activeUnitCount += 1;
    released += 1;
    if (released < s.count) co_await engine::WaitForSeconds{s.interval};
  }

  wave = FindWave(waveID);
  if (!wave) co_return;
  wave->subWaveSpawnedCount += 1;
  if (wave->subWaveSpawnedCount < static_cast<int>(wave->subWaveList.size())) co_return;
  WaveSpawned(*wave);  // may remove the wave from the list

  co_await engine::WaitForSeconds{0.5f};
  bool moreFollow =
      spawnLimit == _SpawnLimit::Infinite || currentWaveID <= static_cast<int>(waveList.size()) - 2;
  if ((spawnMode == _SpawnMode::Continous || spawnMode == _SpawnMode::WaveCleared) && allowSkip && moreFollow)
    Vantor::OnEnableSpawn();
}

void SpawnManager::WaveSpawned(Wave& wave) {
  wave.spawned = true;
  spawning = false;
  // Every creep of the wave may be gone before it finished releasing (a sub-wave that released none): nothing else
  // would ever clear it then.
  if (wave.activeUnitCount != 0 || wave.cleared || GameControl::IsGameOver()) return;
  ClearWave(wave, nullptr);
  if (spawnMode == _SpawnMode::WaveCleared && !AllWavesCleared() && activeUnitCount == 0 && !spawning)
    SpawnWaveFinite();
}

void SpawnManager::OnUnitDestroyed(UnitCreep* unit) {
  if (SpawnManager* spawner = instance.get(); spawner && unit) spawner->OnUnitCleared(*unit, true);
}

void SpawnManager::OnCreepReachDestination(UnitCreep* creep, bool leaving) {
  if (SpawnManager* spawner = instance.get(); spawner && creep && !creep->IsDestroyed())
    spawner->OnUnitCleared(*creep, leaving);
}

Wave* SpawnManager::FindWave(int waveID) {
  if (spawnLimit == _SpawnLimit::Finite)
    return waveID >= 0 && waveID < static_cast<int>(waveList.size()) ? &waveList[static_cast<size_t>(waveID)] : nullptr;
  for (Wave& wave : waveList)
    if (wave.waveID == waveID) return &wave;
  return nullptr;
}

void SpawnManager::OnUnitCleared(UnitCreep& creep, bool leaving) {
  if (GameControl::IsGameOver()) return;
  activeUnitCount -= 1;
  Wave* wave = FindWave(creep.waveID);
  if (!wave) {
    engine::Log::Debug("error!");
    return;
  }
  wave->activeUnitCount -= 1;
  // A wave clears once: a creep that keeps walking a looping path can bring the count back to 0 later.
  if (wave->spawned && wave->activeUnitCount == 0 && !wave->cleared) {
    ClearWave(*wave, leaving ? &creep : nullptr);  // may remove the wave from the list
  }
  if (spawnMode == _SpawnMode::WaveCleared && !AllWavesCleared() && activeUnitCount == 0 && !spawning)
    SpawnWaveFinite();
}

void SpawnManager::ClearWave(Wave& wave, const UnitCreep* leaving) {
  wave.cleared = true;
  waveClearedCount += 1;
  int waveID = wave.waveID;
  Vantor::OnWaveCleared(waveID);
  ResourceManager::GainResource(std::vector<int>(wave.rscGainList), PerkManager::GetRscWaveCleared(), true);
  GameControl::GainLife(wave.lifeGain + PerkManager::GetLifeWaveClearedModifier());
  AbilityManager::GainEnergy(wave.energyGain + static_cast<int>(PerkManager::GetEnergyWaveClearedModifier()));
  if (spawnLimit == _SpawnLimit::Infinite)
    std::erase_if(waveList, [waveID](const Wave& w) { return w.waveID == waveID; });

  if (AllWavesCleared()) {
    if (BossInField(leaving)) return;  // the boss's death decides
    GameControl::GameOver(true);
    return;
  }
  if (spawnMode == _SpawnMode::Round) Vantor::OnEnableSpawn();
}

bool SpawnManager::AllWavesCleared() const {
  return spawnLimit == _SpawnLimit::Finite && waveClearedCount >= static_cast<int>(waveList.size());
}

bool SpawnManager::BossInField(const UnitCreep* leaving) const {
  // A boss walking off the end of its path is still marked alive while it is being cleared; it is leaving, so it
  // must not hold the win back (nothing else would ever end the level).
  for (const UnitCreep* creep : world()->FindObjectsOfType<UnitCreep>())
    if (creep->_isBoss && !creep->IsDestroyed() && creep != leaving) return true;
  return false;
}

int SpawnManager::AddDestroyedSpawn(UnitCreep* unit) {
  SpawnManager* spawner = instance.get();
  if (!spawner || !unit) return -1;
  spawner->activeUnitCount += 1;
  if (Wave* wave = spawner->FindWave(unit->waveID)) wave->activeUnitCount += 1;
  spawner->totalSpawnCount += 1;
  return spawner->totalSpawnCount;
}

int SpawnManager::GetTotalWaveCount() {
  SpawnManager* spawner = instance.get();
  if (!spawner || spawner->spawnLimit == _SpawnLimit::Infinite) return -1;
  return static_cast<int>(spawner->waveList.size());
}

int SpawnManager::GetCurrentWaveID() {
  SpawnManager* spawner = instance.get();
  return spawner ? spawner->currentWaveID : 0;
}

float SpawnManager::GetTimeToNextSpawn() {
  SpawnManager* spawner = instance.get();
  if (!spawner || spawner->spawnMode != _SpawnMode::Continous) return -1;
  if (spawner->spawnLimit == _SpawnLimit::Finite &&
      spawner->currentWaveID >= static_cast<int>(spawner->waveList.size()) - 1)
    return -1;
  return spawner->spawnCD;
}

int SpawnManager::GetActiveUnitCount() {
  SpawnManager* spawner = instance.get();
  return spawner ? spawner->activeUnitCount : 0;
}

}  // namespace Vantor
