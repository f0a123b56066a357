/*
 * Copies an entry field by field, so a field added to Rsc must be added to Clone too.
 */
#include "game/core/Rsc.hpp"

#include "engine/core/Fields.hpp"

namespace Vantor {

Rsc Rsc::Clone() const {
  Rsc copy;
  copy.ID = ID;
  copy.name = name;
  copy.icon = icon;
  copy.value = value;
  return copy;
}

void Rsc::Reflect(engine::Fields& f) {
  VantorItem::Reflect(f);
  f("value", value);
}

}  // namespace Vantor
