/*
 * Works out how long a wave keeps releasing creeps and lists its authored fields; progress fields
 * stay unlisted.
 */
#include "game/paths/Wave.hpp"

#include <algorithm>
#include "engine/core/Fields.hpp"

namespace Vantor {

float Wave::CalculateSpawnDuration() const {
  float longest = 0;
  // Delay 2, interval 0.5 and count 5 give 2 + 0.5 * 4 = 4 seconds.
  for (const SubWave& s : subWaveList)
    longest = std::max(longest, s.delay + s.interval * static_cast<float>(s.count - 1));
  return longest;
}

void Wave::Reflect(engine::Fields& f) {
  f("waveID", waveID)("subWaveList", subWaveList)("lifeGain", lifeGain)("energyGain", energyGain)(
      "rscGainList", rscGainList)("duration", duration, engine::Range::NonNegative());
}

}  // namespace Vantor
