#include "game/units/DamageTable.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "game/units/DamageTableDB.hpp"

namespace Vantor {

void DamageTable::Awake() {
  const DamageTableDB* db = DamageTableDB::LoadDB();
  if (!db) {
    engine::Log::Error("DamageTable: no damage table in DB_Vantor/DamageTableDB; every damage modifier stays 1");
    return;
  }
  armorTypeList = db->armorTypeList;
  damageTypeList = db->damageTypeList;
}

float DamageTable::GetModifier(int armorID, int dmgID) {
  armorID = std::max(0, armorID);
  dmgID = std::max(0, dmgID);
  if (armorID >= static_cast<int>(armorTypeList.size()) || dmgID >= static_cast<int>(damageTypeList.size())) return 1;
  const std::vector<float>& modifiers = armorTypeList[static_cast<size_t>(armorID)].modifiers;
  // An armour row shorter than the damage list has no entry for this type: leave the damage as it is.
  if (dmgID >= static_cast<int>(modifiers.size())) return 1;
  return modifiers[static_cast<size_t>(dmgID)];
}

}  // namespace Vantor
