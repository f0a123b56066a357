#pragma once
// The holder of the armour and damage type tables, a component on the template "DB_Vantor/DamageTableDB".
#include <vector>

#include "engine/core/Component.hpp"
#include "game/units/ArmorType.hpp"
#include "game/units/DamageType.hpp"

namespace Vantor {

class DamageTableDB : public engine::Component {
  ENGINE_COMPONENT(DamageTableDB)

  std::vector<ArmorType> armorTypeList;
  std::vector<DamageType> damageTypeList;

  /// The holder on the loaded template (cached for the process), or nullptr with a logged error naming the file.
  static const DamageTableDB* LoadDB();

  void Reflect(engine::Fields& f) override;
};

}  // namespace Vantor
