#include "game/core/FPSWeaponDB.hpp"

#include "game/core/TableLoad.hpp"

namespace Vantor {

const FPSWeaponDB* FPSWeaponDB::LoadDB() { return LoadTable<FPSWeaponDB>(kPath); }

const std::vector<engine::Ref<FPSWeapon>>& FPSWeaponDB::Load() {
  static const std::vector<engine::Ref<FPSWeapon>> none;
  const FPSWeaponDB* db = LoadDB();
  return db ? db->weaponList : none;
}

}  // namespace Vantor
