#pragma once
// Holder of the perk table, loaded from "DB_Vantor/PerkDB".
#include <vector>

#include "game/abilities/Perk.hpp"
#include "game/core/TableDB.hpp"

namespace Vantor {

class PerkDB : public TableDB<PerkDB, Perk> {
  ENGINE_COMPONENT(PerkDB)
  std::vector<Perk> perkList;

  static constexpr const char* kPath = "DB_Vantor/PerkDB";
  /// The list the table answers (TableDB).
  const std::vector<Perk>& Entries() const { return perkList; }

  void Reflect(engine::Fields& f) override;
};

}  // namespace Vantor
