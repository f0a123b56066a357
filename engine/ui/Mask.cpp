/*
 * Adds the mask's one setting to the inherited component fields.
 */
#include "engine/ui/Mask.hpp"

#include "engine/core/Fields.hpp"

namespace engine {

void Mask::Reflect(Fields& f) {
  Component::Reflect(f);
  f("showMaskGraphic", showMaskGraphic);
}

}  // namespace engine
