#include "game/paths/Wave.hpp"

#include <algorithm>


namespace Vantor {

float Wave::CalculateSpawnDuration() const {
  float longest = 0;
  for (const SubWave& s : subWaveList)
    longest = std::max(longest, s.delay + s.interval * static_cast<float>(s.count - 1));
  return longest;
}

}  // namespace Vantor
