/*
 * Builds a wave in stages that depend on each other: bounded counts, the creep kinds open at this
 * wave number, sub-waves with no creeps yet, a path for each, the creeps dealt out, and last the
 * duration and rewards. The duration reads the counts, paths and speeds set before it, so it has
 * to stay after them. Init belongs before the first Generate, because the rewards are written in
 * the order of rscSettingList, one entry per setting.
 */
#include "game/paths/WaveGenerator.hpp"

#include <algorithm>

#include "engine/core/Fields.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/creeps/UnitCreep.hpp"
#include "game/paths/PathTD.hpp"

namespace Vantor {

void WaveGenerator::Reflect(engine::Fields& f) {
  f("similarSubWave", similarSubWave)("subWaveCount", subWaveCount)("unitCount", unitCount)("pathList", pathList)(
      "utiliseAllPath", utiliseAllPath)("rscSettingList", rscSettingList)("unitSettingList", unitSettingList);
  // A generated wave makes up to maxValue sub-waves and creeps; a bigger bound is refused here, before the first
  // wave would try to allocate it.
  const engine::Range makeable = engine::Range::AtMost(kMaxGeneratedCount);
  f.Rule(makeable.Contains(subWaveCount.maxValue), "subWaveCount/maxValue",
         "expected a number " + makeable.Describe() + ": a generated wave makes up to this many sub-waves");
  f.Rule(makeable.Contains(unitCount.maxValue), "unitCount/maxValue",
         "expected a number " + makeable.Describe() + ": a generated wave makes up to this many creeps");
}

void WaveGenerator::Init() {
  // A negative count would turn into a huge size in the cast, so it is raised to 0 first. The
  // resize also cuts surplus entries when more were authored than there are resource types.
  size_t types = static_cast<size_t>(std::max(ResourceManager::GetResourceCount(), 0));
  rscSettingList.resize(types, ProceduralVariable(0, 0));
  std::erase_if(pathList, [](const engine::Ref<PathTD>& p) { return !p.get(); });
}

std::optional<Wave> WaveGenerator::Generate(int waveID) const {
  std::vector<PathTD*> paths;
  for (const auto& ref : pathList)
    if (PathTD* p = ref.get()) paths.push_back(p);
  if (paths.empty()) {
    engine::Log::Debug("no path at all");
    return std::nullopt;
  }
  // The growth rules count waves from 1, so waveID 0 is evaluated as wave 1.
  int n = waveID + 1;
  Wave wave;
  wave.waveID = waveID;
  wave.subWaveList.clear();

  // Counts come from data and grow by wave: a huge value would overflow the conversion or ask for millions of
  // sub waves, so both are bounded, with a warning once per wave.
  int subCount = std::max(1, engine::Mathf::ClampToInt(subWaveCount.GetValueAtWave(n)));
  int units = engine::Mathf::ClampToInt(unitCount.GetValueAtWave(n));
  if (subCount > kMaxGeneratedCount || units > kMaxGeneratedCount) {
    engine::Log::Warning("wave {}: the generator asked for {} sub waves of {} units in all; at most {} of each are made",
                         n, subCount, units, kMaxGeneratedCount);
    subCount = std::min(subCount, kMaxGeneratedCount);
    units = std::min(units, kMaxGeneratedCount);
  }
  // No more sub-waves than creeps: 3 creeps with 4 sub-waves asked for give 3. The dealing below
  // relies on this to give each sub-wave at least one creep, and with no creeps the wave stays
  // empty.
  subCount = std::min(units, subCount);

  // These pointers refer into unitSettingList, so the list must not change while they are in use.
  std::vector<const ProceduralUnitSetting*> available;
  for (const ProceduralUnitSetting& setting : unitSettingList)
    if (setting.enabled && setting.minWave <= n) available.push_back(&setting);
  // When no enabled kind has reached its minWave, the one with the lowest minWave stands in; on a
  // tie the first listed wins.
  if (available.empty()) {
    const ProceduralUnitSetting* earliest = nullptr;
    for (const ProceduralUnitSetting& setting : unitSettingList)
      if (setting.enabled && (!earliest || setting.minWave < earliest->minWave)) earliest = &setting;
    if (earliest) available.push_back(earliest);
  }
  if (available.empty()) {
    engine::Log::Warning("The wave generator has no enabled creep kind; wave {} has no sub-wave", n);
    subCount = 0;
  }

  if (subCount > 0) {
    if (!similarSubWave) {
      for (int i = 0; i < subCount; ++i) wave.subWaveList.push_back(GenerateSubWave(n, i, available));
    } else {
      // The copies share the delay of sub-wave 0, which is 0, so they all start together.
      SubWave first = GenerateSubWave(n, 0, available);
      wave.subWaveList.push_back(first);
      for (int i = 1; i < subCount; ++i) wave.subWaveList.push_back(first.Clone());
    }
  }

  int pathCount = static_cast<int>(paths.size());
  int p = engine::Random::Range(0, pathCount);
  std::vector<bool> used(paths.size(), false);
  for (SubWave& s : wave.subWaveList) {
    // One starting path p serves the whole wave, and a draw above 0.75 moves a sub-wave to the
    // path after it. The remainder wraps the last path round to the first: with 3 paths and p = 2,
    // p + 1 becomes 0.
    int index = (engine::Random::Value() > 0.75f ? p + 1 : p) % pathCount;
    bool allUsed = std::all_of(used.begin(), used.end(), [](bool u) { return u; });
    if (utiliseAllPath && !allUsed && used[static_cast<size_t>(index)]) index = (index + 1) % pathCount;
    s.path = paths[static_cast<size_t>(index)];
    used[static_cast<size_t>(index)] = true;
  }

  if (!wave.subWaveList.empty()) {
    if (!similarSubWave) {
      int left = units;
      while (left > 0) {
        for (SubWave& s : wave.subWaveList) {
          if (left <= 0) break;
          // A sub-wave still at 0 takes one creep for certain, so the first pass leaves none
          // empty; later passes add a random 0 or 1. With 5 creeps and 3 sub-waves, the first pass
          // leaves 2 to be dealt by chance.
          int take = s.count == 0 ? 1 : std::min(engine::Random::Range(0, 2), left);
          s.count += take;
          left -= take;
        }
      }
    } else {
      // Whole division keeps the copies equal: 10 creeps over 4 sub-waves give 2 each, 8 in all.
      // subCount cannot be 0 here, as the list is not empty.
      for (SubWave& s : wave.subWaveList) s.count = units / subCount;
    }
  }

  // Sub-waves without a positive speed override are left out, which also keeps the division from
  // meeting 0.
  float longestWalk = 0;
  for (const SubWave& s : wave.subWaveList)
    if (PathTD* walked = s.path.get(); walked && s.overrideMoveSpd > 0)
      longestWalk = std::max(longestWalk, walked->GetPathDistance(1) / s.overrideMoveSpd);
  // With 6 seconds of releasing, and a slowest walk of 40 units at speed 4, 10 seconds, the
  // duration falls between 11 and 14 seconds.
  wave.duration = wave.CalculateSpawnDuration() + longestWalk * engine::Random::Range(0.5f, 0.8f);

  for (const ProceduralVariable& rsc : rscSettingList)
    wave.rscGainList.push_back(engine::Mathf::ClampToInt(rsc.GetValueAtWave(n)));
  return wave;
}

// Needs a non-empty `available`, since it indexes the list with a random draw.
SubWave WaveGenerator::GenerateSubWave(int n, int subWaveID,
                                       const std::vector<const ProceduralUnitSetting*>& available) const {
  const ProceduralUnitSetting& setting =
      *available[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(available.size())))];
  SubWave s;
  s.count = 0;  // the generator deals the creeps out afterwards
  s.unit = setting.unit;
  s.overrideHP = setting.HP.GetValueAtWave(n);
  s.overrideShield = setting.shield.GetValueAtWave(n);
  s.overrideMoveSpd = setting.speed.GetValueAtWave(n);
  // The floor keeps a shrinking interval rule from releasing creeps almost at once.
  s.interval = std::max(0.25f, setting.interval.GetValueAtWave(n));
  // Later sub-waves start later: sub-wave 0 at once, sub-wave 2 after 2 to 6 seconds.
  s.delay = engine::Random::Range(1.0f, 3.0f) * static_cast<float>(subWaveID);
  return s;
}

}  // namespace Vantor
