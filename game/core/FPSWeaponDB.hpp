#pragma once
// Holder of the first-person weapon table, loaded from "DB_Vantor/FPSWeaponDB".
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Fields.hpp"
#include "game/core/FPSWeapon.hpp"

namespace Vantor {

class FPSWeaponDB : public engine::Component {
  ENGINE_COMPONENT(FPSWeaponDB)
  /// Weapon templates, authored as {"template": "..."} references.
  std::vector<engine::Ref<FPSWeapon>> weaponList;

  static constexpr const char* kPath = "DB_Vantor/FPSWeaponDB";
  /// The holder on the loaded table template (cached for the process); nullptr, logged, when missing or bad.
  static const FPSWeaponDB* LoadDB();
  /// The table's own list; an empty list when the table failed to load.
  static const std::vector<engine::Ref<FPSWeapon>>& Load();

  void Reflect(engine::Fields& f) override;
};

}  // namespace Vantor
