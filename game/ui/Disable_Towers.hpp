#pragma once
// A level's tutorial gate on tower upgrades: each flag withholds the upgrade to one named tower in this level.
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace Vantor {

class Disable_Towers : public engine::Component {
  ENGINE_COMPONENT(Disable_Towers)
  bool disableForest2 = false, disableForest3 = false, disableForest4A = false, disableForest4B = false;
  bool disableRock2 = false, disableRock3 = false, disableRock4A = false, disableRock4B = false;
  bool disablePoison2 = false, disablePoison3 = false, disablePoison4A = false, disablePoison4B = false;
  bool disableWind2 = false, disableWind3 = false, disableWind4A = false, disableWind4B = false;

  static inline engine::Ref<Disable_Towers> Instance;

  void Awake() override;
  void OnDestroy() override;
  void Reflect(engine::Fields& f) override;

  /// Whether the level withholds the upgrade to `towerName` ("Pa_Rock_3"); never for other names or without a gate.
  static bool GetTowerUpgradeUnavailable(std::string_view towerName);
  /// The flag of one of the sixteen tower names, nullptr for any other name.
  const bool* FlagFor(std::string_view towerName) const;
};

}  // namespace Vantor
