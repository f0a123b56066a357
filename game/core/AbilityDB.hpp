#pragma once
// Holder of the player ability table, loaded from "DB_Vantor/AbilityDB".
#include <vector>

#include "engine/core/Component.hpp"
#include "game/abilities/Ability.hpp"

namespace Vantor {

class AbilityDB : public engine::Component {
  ENGINE_COMPONENT(AbilityDB)
  std::vector<Ability> abilityList;

  static constexpr const char* kPath = "DB_Vantor/AbilityDB";
  /// The holder on the loaded table template (cached for the process); nullptr, logged, when missing or bad.
  static const AbilityDB* LoadDB();
  /// The table's own list; an empty list when the table failed to load.
  static const std::vector<Ability>& Load();
  /// A new list of clones of the table's entries, in order.
  static std::vector<Ability> LoadClone();

  void Reflect(engine::Fields& f) override;
};

}  // namespace Vantor
