#pragma once
// Holder of the tower template table, loaded from "DB_Vantor/TowerDB".
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Fields.hpp"

namespace Vantor {

class Unit;

class TowerDB : public engine::Component {
  ENGINE_COMPONENT(TowerDB)
  /// Tower templates, authored as {"template": "..."} references. Held as units until the tower class exists.
  std::vector<engine::Ref<Unit>> towerList;

  static constexpr const char* kPath = "DB_Vantor/TowerDB";
  /// The holder on the loaded table template (cached for the process); nullptr, logged, when missing or bad.
  static const TowerDB* LoadDB();
  /// The table's own list; an empty list when the table failed to load.
  static const std::vector<engine::Ref<Unit>>& Load();

  void Reflect(engine::Fields& f) override;
};

}  // namespace Vantor
