#pragma once
// Holder of the creep template table, loaded from "DB_Vantor/CreepDB".
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Fields.hpp"

namespace Vantor {

class UnitCreep;

class CreepDB : public engine::Component {
  ENGINE_COMPONENT(CreepDB)
  /// Creep templates, authored as {"template": "..."} references.
  std::vector<engine::Ref<UnitCreep>> creepList;

  static constexpr const char* kPath = "DB_Vantor/CreepDB";
  /// The holder on the loaded table template (cached for the process); nullptr, logged, when missing or bad.
  static const CreepDB* LoadDB();
  /// The table's own list; an empty list when the table failed to load.
  static const std::vector<engine::Ref<UnitCreep>>& Load();
  /// The first creep template; none when the table is empty.
  static engine::Ref<UnitCreep> GetFirstTemplate();

  void Reflect(engine::Fields& f) override;
};

}  // namespace Vantor
