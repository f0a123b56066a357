#pragma once
// Holder of the tower template table, loaded from "DB_Vantor/TowerDB".
#include <vector>

#include "engine/core/Ref.hpp"
#include "game/core/TableDB.hpp"

namespace Vantor {

class Unit;

class TowerDB : public TableDB<TowerDB, engine::Ref<Unit>> {
  ENGINE_COMPONENT(TowerDB)
  /// Tower templates, authored as {"template": "..."} references. Held as units until the tower class exists.
  std::vector<engine::Ref<Unit>> towerList;

  static constexpr const char* kPath = "DB_Vantor/TowerDB";
  /// The list the table answers (TableDB).
  const std::vector<engine::Ref<Unit>>& Entries() const { return towerList; }

  void Reflect(engine::Fields& f) override;
};

}  // namespace Vantor
