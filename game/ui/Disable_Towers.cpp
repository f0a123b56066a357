/*
 * Answers whether this level withholds the upgrade to a named tower. The static query goes through
 * the registered gate to a table that pairs each tower name with the address of its flag, so the
 * flag's current value counts.
 */
#include "game/ui/Disable_Towers.hpp"

#include <array>
#include <utility>

#include "engine/core/Fields.hpp"

namespace Vantor {

void Disable_Towers::Awake() { Instance = this; }

void Disable_Towers::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void Disable_Towers::Reflect(engine::Fields& f) {
  f("disableForest2", disableForest2)("disableForest3", disableForest3)("disableForest4A", disableForest4A);
  f("disableForest4B", disableForest4B)("disableRock2", disableRock2)("disableRock3", disableRock3);
  f("disableRock4A", disableRock4A)("disableRock4B", disableRock4B)("disablePoison2", disablePoison2);
  f("disablePoison3", disablePoison3)("disablePoison4A", disablePoison4A)("disablePoison4B", disablePoison4B);
  f("disableWind2", disableWind2)("disableWind3", disableWind3)("disableWind4A", disableWind4A);
  f("disableWind4B", disableWind4B);
}

// Names must match exactly, case included. The table is built on each call because it holds
// addresses inside this object; a returned pointer is valid only as long as the component lives. A
// further tower needs a flag, a Reflect entry, a row here and a larger array size.
const bool* Disable_Towers::FlagFor(std::string_view towerName) const {
  const std::array<std::pair<std::string_view, const bool*>, 16> flags{{
      {"Pa_Forest_2", &disableForest2}, {"Pa_Forest_3", &disableForest3},
      {"Pa_Forest_4A", &disableForest4A}, {"Pa_Forest_4B", &disableForest4B},
      {"Pa_Rock_2", &disableRock2}, {"Pa_Rock_3", &disableRock3},
      {"Pa_Rock_4A", &disableRock4A}, {"Pa_Rock_4B", &disableRock4B},
      {"Pa_Poison_2", &disablePoison2}, {"Pa_Poison_3", &disablePoison3},
      {"Pa_Poison_4A", &disablePoison4A}, {"Pa_Poison_4B", &disablePoison4B},
      {"Pa_Wind_2", &disableWind2}, {"Pa_Wind_3", &disableWind3},
      {"Pa_Wind_4A", &disableWind4A}, {"Pa_Wind_4B", &disableWind4B},
  }};
  for (const auto& [name, flag] : flags)
    if (name == towerName) return flag;
  return nullptr;
}

bool Disable_Towers::GetTowerUpgradeUnavailable(std::string_view towerName) {
  const Disable_Towers* gate = Instance.get();
  // "Pa_Rock_3" yields the address of disableRock3 and so its value; "Pa_Rock_1" has no row,
  // yields nullptr and counts as available.
  const bool* flag = gate ? gate->FlagFor(towerName) : nullptr;
  return flag && *flag;
}

}  // namespace Vantor
