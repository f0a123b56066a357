/*
 * Loads a mesh from a primitive name or a vertex list, checks it, and saves whatever mesh is held
 * as plain vertices.
 */
#include "engine/render/MeshFilter.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/Log.hpp"

namespace engine {

void MeshFilter::Reflect(Fields& f) {
  Component::Reflect(f);
  // Authored as a primitive name or explicit vertices; saved as vertices.
  if (f.mode() == Fields::Mode::Load) {
    Mesh mesh;
    f("primitive", primitive_)("mesh", mesh);
    if (!primitive_.empty()) {
      mesh = Mesh::Primitive(primitive_);
      if (mesh.vertices.empty()) f.AddError(f.pointer() + "/primitive", "unknown primitive '" + primitive_ + "'");
    }
    if (int problems = mesh.Sanitize(); problems > 0)
      f.AddError(f.pointer() + "/mesh", "mesh has " + std::to_string(problems) + " bad triangle(s) or list(s)");
    // Data without vertices leaves the mesh held so far in place.
    if (!mesh.vertices.empty()) SetMesh(std::move(mesh));
  } else if (f.mode() == Fields::Mode::Save) {
    Mesh mesh = sharedMesh ? *sharedMesh : Mesh{};
    // A saved name would win over the saved vertices on the next load.
    std::string none;
    f("primitive", none)("mesh", mesh);
  }
}

}  // namespace engine
