#pragma once
// Triangles with optional per-vertex colours and texture coordinates, in the local space of their object.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Fields.hpp"
#include "engine/core/Math.hpp"

namespace engine {

struct Mesh {
  std::vector<Vec3> vertices;
  std::vector<int> triangles;   // three vertex indices per triangle
  std::vector<Color> colors;    // empty or one per vertex
  std::vector<Vec2> uv;         // empty or one per vertex

  /// Drops the triangles that name a vertex out of range and colour/uv lists of the wrong length; answers how many
  /// problems it found (data from files may be bad).
  int Sanitize();
  int triangleCount() const { return static_cast<int>(triangles.size() / 3); }

  /// One piece of a combination: a mesh placed by a matrix (typically the source's local-to-world).
  struct CombineInstance {
    std::shared_ptr<const Mesh> mesh;
    Mat4 transform{1.0f};
  };
  /// Every instance's vertices moved by its matrix, in order, as one mesh (null meshes skipped). Colours and uvs are
  /// kept when every piece has them.
  static Mesh Combine(const std::vector<CombineInstance>& parts);
  /// A unit square in the x-y plane centred on the origin, or a unit cube ("Quad", "Cube"); empty for other names.
  static Mesh Primitive(std::string_view name);

  void Reflect(Fields& f);
};

}  // namespace engine
