#pragma once
// Holder of the creep template table, loaded from "DB_Vantor/CreepDB".
#include <vector>

#include "engine/core/Ref.hpp"
#include "game/core/TableDB.hpp"

namespace Vantor {

class UnitCreep;

class CreepDB : public TableDB<CreepDB, engine::Ref<UnitCreep>> {
  ENGINE_COMPONENT(CreepDB)
  /// Creep templates, authored as {"template": "..."} references.
  std::vector<engine::Ref<UnitCreep>> creepList;

  static constexpr const char* kPath = "DB_Vantor/CreepDB";
  /// The list the table answers (TableDB).
  const std::vector<engine::Ref<UnitCreep>>& Entries() const { return creepList; }
  /// The first creep template; none when the table is empty.
  static engine::Ref<UnitCreep> GetFirstTemplate();

  void Reflect(engine::Fields& f) override;
};

}  // namespace Vantor
