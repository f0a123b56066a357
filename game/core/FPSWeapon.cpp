#include "game/core/FPSWeapon.hpp"

#include "engine/core/FieldsJson.hpp"


namespace Vantor {

void FPSWeapon::Reflect(engine::Fields& f) { f("templateID", templateID); }

}  // namespace Vantor
