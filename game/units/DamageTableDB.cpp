#include "game/units/DamageTableDB.hpp"

#include "engine/core/Log.hpp"

namespace Vantor {

const DamageTableDB* DamageTableDB::LoadDB() {
  engine::Log::Error("DB_Vantor/DamageTableDB: template loading is not available yet");
  return nullptr;
}

}  // namespace Vantor
