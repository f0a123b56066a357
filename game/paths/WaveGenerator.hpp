#pragma once
// Makes waves from rules: how many sub-waves and creeps a wave has, which kinds, which paths, how long it lasts
// and what clearing it pays, all growing with the wave number. Every draw comes from the shared generator.
#include <optional>
#include <vector>

#include "engine/core/Fields.hpp"
#include "engine/core/Ref.hpp"
#include "game/paths/ProceduralUnitSetting.hpp"
#include "game/paths/ProceduralVariable.hpp"
#include "game/paths/Wave.hpp"

namespace Vantor {

class PathTD;

struct WaveGenerator {
  /// The most sub waves, and the most units, one generated wave holds.
  static constexpr int kMaxGeneratedCount = 10000;
  /// false: every sub-wave is generated on its own; true: one sub-wave, copied.
  bool similarSubWave = false;
  ProceduralVariable subWaveCount{1, 4};
  /// Creeps per wave.
  ProceduralVariable unitCount{5, 50};
  std::vector<engine::Ref<PathTD>> pathList;
  /// Spread the sub-waves over every path before reusing one.
  bool utiliseAllPath = true;
  /// Per resource type, the reward for clearing a wave (one entry per type after Init).
  std::vector<ProceduralVariable> rscSettingList;
  std::vector<ProceduralUnitSetting> unitSettingList;

  /// Fits rscSettingList to the number of resource types (appending (0, 0) entries) and drops missing paths.
  void Init();
  /// Wave `waveID` (counted from 0); nothing (logged "no path at all") when the generator has no path.
  std::optional<Wave> Generate(int waveID) const;
  /// One sub-wave of wave number n (counted from 1) from a kind picked among `available`.
  SubWave GenerateSubWave(int n, int subWaveID, const std::vector<const ProceduralUnitSetting*>& available) const;

  void Reflect(engine::Fields& f);
};

}  // namespace Vantor
