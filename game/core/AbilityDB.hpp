#pragma once
// Holder of the player ability table, loaded from "DB_Vantor/AbilityDB".
#include <vector>

#include "game/abilities/Ability.hpp"
#include "game/core/TableDB.hpp"

namespace Vantor {

class AbilityDB : public TableDB<AbilityDB, Ability> {
  ENGINE_COMPONENT(AbilityDB)
  std::vector<Ability> abilityList;

  static constexpr const char* kPath = "DB_Vantor/AbilityDB";
  /// The list the table answers (TableDB).
  const std::vector<Ability>& Entries() const { return abilityList; }

  void Reflect(engine::Fields& f) override;
};

}  // namespace Vantor
