#pragma once
// One wave of a level: sub-waves started together, the rewards for clearing it, and its progress.
#include <vector>

#include "engine/core/Fields.hpp"
#include "game/paths/SubWave.hpp"

namespace Vantor {

struct Wave {
  /// Index of the wave; set at start-up or at generation.
  int waveID = -1;
  std::vector<SubWave> subWaveList{SubWave{}};
  /// Life, ability energy and resources (one entry per resource type) given when the wave is cleared.
  int lifeGain = 0;
  int energyGain = 0;
  std::vector<int> rscGainList;
  /// This wave's creeps still alive.
  int activeUnitCount = 0;
  /// Every sub-wave has finished releasing.
  bool spawned = false;
  bool cleared = false;
  /// Seconds from this wave's start to the next wave in Continous mode.
  float duration = 10.0f;
  int subWaveSpawnedCount = 0;

  /// The longest delay + interval * (count - 1) over the sub-waves; 0 without sub-waves.
  float CalculateSpawnDuration() const;
  void Reflect(engine::Fields& f);
};

}  // namespace Vantor
