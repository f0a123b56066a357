/*
 * Supplies the defaults for renderers that must draw alone, refusing both triangle routes, and
 * names the fields shared by all.
 */
#include "engine/render/Renderer.hpp"

#include "engine/core/Fields.hpp"

namespace engine {

bool Renderer::BuildGeometry(RenderContext&, GeometryBatch&) { return false; }

bool Renderer::AppendToBatch(RenderContext&, GeometryBatch&) { return false; }

void Renderer::Reflect(Fields& f) {
  Component::Reflect(f);
  f("sortingOrder", sortingOrder)("material", material);
}

}  // namespace engine
