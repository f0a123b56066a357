#include "game/core/FPSWeaponDB.hpp"

#include "engine/core/Fields.hpp"
#include "game/core/TableLoad.hpp"

namespace Vantor {

const FPSWeaponDB* FPSWeaponDB::LoadDB() { return LoadTable<FPSWeaponDB>(kPath); }

const std::vector<engine::Ref<FPSWeapon>>& FPSWeaponDB::Load() {
  static const std::vector<engine::Ref<FPSWeapon>> none;
  const FPSWeaponDB* db = LoadDB();
  return db ? db->weaponList : none;
}

void FPSWeaponDB::Reflect(engine::Fields& f) { f("weaponList", weaponList); }

}  // namespace Vantor
