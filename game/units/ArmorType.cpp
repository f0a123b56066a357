#include "game/units/ArmorType.hpp"

#include "engine/core/FieldsJson.hpp"

namespace Vantor {

void ArmorType::Reflect(engine::Fields& f) {
  DAType::Reflect(f);
  f("modifiers", modifiers);
}

}  // namespace Vantor
