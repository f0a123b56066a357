#include "engine/ui/Mask.hpp"

#include "engine/core/FieldsJson.hpp"

namespace engine {

void Mask::Reflect(Fields& f) {
  Component::Reflect(f);
  f("showMaskGraphic", showMaskGraphic);
}

}  // namespace engine
