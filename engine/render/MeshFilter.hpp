#pragma once
// Holds the mesh its object shows (drawn by a MeshRenderer on the same object). Meshes are shared between copies
// until one is replaced.
#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/render/Mesh.hpp"

namespace engine {

class MeshFilter : public Component {
  ENGINE_COMPONENT(MeshFilter)
 public:
  /// The mesh; may be null (no mesh).
  std::shared_ptr<const Mesh> sharedMesh;

  void SetMesh(Mesh mesh) { sharedMesh = std::make_shared<const Mesh>(std::move(mesh)); }

  void Reflect(Fields& f) override;

 private:
  std::string primitive_;  // authored: "Quad", "Cube"
};

}  // namespace engine
