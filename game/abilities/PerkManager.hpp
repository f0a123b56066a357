#pragma once
// The perk queries the level core and units read. No perk manager exists in a level yet, so every query answers
// the no-perk value: 0, or a new empty list (callers treat missing entries as 0).
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace Vantor {

class PerkManager : public engine::Component {
  ENGINE_COMPONENT(PerkManager)
  /// The level's perk manager; none while the level has none.
  static inline engine::Ref<PerkManager> instance;

  /// Start-up, by the level controller after the resource manager: registers as instance.
  void Init() { instance = this; }

  /// Bonus to the life cap.
  static int GetLifeCapModifier() { return 0; }
  /// Bonus life regenerated per second.
  static float GetLifeRegenModifier() { return 0; }
  /// Extra life per cleared wave.
  static int GetLifeWaveClearedModifier() { return 0; }
  /// Per-resource multipliers (new lists): regeneration, every gain, kills, cleared waves, resource towers.
  static std::vector<float> GetRscRegen() { return {}; }
  static std::vector<float> GetRscGain() { return {}; }
  static std::vector<float> GetRscCreepKilled() { return {}; }
  static std::vector<float> GetRscWaveCleared() { return {}; }
  static std::vector<float> GetRscTowerGain() { return {}; }
  static float GetEnergyRegenModifier() { return 0; }
  static float GetEnergyCapModifier() { return 0; }
  static float GetEnergyCreepKilledModifier() { return 0; }
  static float GetEnergyWaveClearedModifier() { return 0; }
};

}  // namespace Vantor
