#pragma once
// Holder of the first-person weapon table, loaded from "DB_Vantor/FPSWeaponDB".
#include <vector>

#include "engine/core/Ref.hpp"
#include "game/core/FPSWeapon.hpp"
#include "game/core/TableDB.hpp"

namespace Vantor {

class FPSWeaponDB : public TableDB<FPSWeaponDB, engine::Ref<FPSWeapon>> {
  ENGINE_COMPONENT(FPSWeaponDB)
  /// Weapon templates, authored as {"template": "..."} references.
  std::vector<engine::Ref<FPSWeapon>> weaponList;

  static constexpr const char* kPath = "DB_Vantor/FPSWeaponDB";
  /// The list the table answers (TableDB).
  const std::vector<engine::Ref<FPSWeapon>>& Entries() const { return weaponList; }

  void Reflect(engine::Fields& f) override;
};

}  // namespace Vantor
