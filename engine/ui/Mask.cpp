#include "engine/ui/Mask.hpp"

#include "engine/core/Fields.hpp"
#include "engine/scene/ComponentRegistry.hpp"

namespace engine {

ENGINE_REGISTER_COMPONENT(Mask);

void Mask::Reflect(Fields& f) {
  Component::Reflect(f);
  f("showMaskGraphic", showMaskGraphic);
}

}  // namespace engine
