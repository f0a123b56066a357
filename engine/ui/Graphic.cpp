/*
 * Graphics write and read their own fields after those of Component.
 */
#include "engine/ui/Graphic.hpp"

#include "engine/core/Fields.hpp"

namespace engine {

void Graphic::Reflect(Fields& f) {
  Component::Reflect(f);
  f("color", color)("raycastTarget", raycastTarget);
}

}  // namespace engine
