#pragma once
// Armour against damage type: the multiplier an attack's damage takes. The tables are process-wide; a level's
// DamageTable component loads them from "DB_Vantor/DamageTableDB" when it is created. Until then every
// multiplier is 1.
#include <vector>

#include "engine/core/Component.hpp"
#include "game/units/ArmorType.hpp"
#include "game/units/DamageType.hpp"

namespace Vantor {

class DamageTable : public engine::Component {
  ENGINE_COMPONENT(DamageTable)

  static inline std::vector<ArmorType> armorTypeList;
  static inline std::vector<DamageType> damageTypeList;

  /// Loads the tables (a missing or bad table file is logged and leaves them as they were).
  void Awake() override;

  /// The multiplier of damage type dmgID against armour type armorID; 1 for IDs (clamped to 0 and up) that the
  /// tables do not cover.
  static float GetModifier(int armorID, int dmgID);
};

}  // namespace Vantor
