#include "game/units/DamageTableDB.hpp"

#include "engine/core/Fields.hpp"
#include "engine/scene/Resources.hpp"

namespace Vantor {

const DamageTableDB* DamageTableDB::LoadDB() {
  // Resources logs a missing file or a bad entry itself, naming the file and the place.
  return engine::Resources::Load<DamageTableDB>("DB_Vantor/DamageTableDB");
}

void DamageTableDB::Reflect(engine::Fields& f) {
  Component::Reflect(f);
  f("armorTypeList", armorTypeList)("damageTypeList", damageTypeList);
}

}  // namespace Vantor
