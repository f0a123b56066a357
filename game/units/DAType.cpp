/*
 * Reflects the inherited catalogue fields first, then the record's own description.
 */
#include "game/units/DAType.hpp"

#include "engine/core/Fields.hpp"

namespace Vantor {

void DAType::Reflect(engine::Fields& f) {
  VantorItem::Reflect(f);
  f("desp", desp);
}

}  // namespace Vantor
