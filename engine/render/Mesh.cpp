/*
 * Repairs, joins and makes triangle meshes. MeshFilter runs Sanitize on loaded data, because
 * MeshRenderer later looks up vertices by triangle index without a range check. Combine and
 * Primitive build new meshes and leave their inputs alone.
 */
#include "engine/render/Mesh.hpp"

#include "engine/core/Fields.hpp"

namespace engine {

int Mesh::Sanitize() {
  int problems = 0;
  if (triangles.size() % 3 != 0) {
    // Trims first, since the loop below reads three indices at a time: 7 indices become 6, counted
    // as one problem.
    triangles.resize(triangles.size() / 3 * 3);
    ++problems;
  }
  std::vector<int> kept;
  kept.reserve(triangles.size());
  int n = static_cast<int>(vertices.size());
  for (size_t i = 0; i < triangles.size(); i += 3) {
    bool ok = true;
    for (size_t k = 0; k < 3; ++k) ok = ok && triangles[i + k] >= 0 && triangles[i + k] < n;
    if (ok)
      kept.insert(kept.end(), triangles.begin() + static_cast<long>(i), triangles.begin() + static_cast<long>(i) + 3);
    else
      ++problems;
  }
  triangles = std::move(kept);
  if (!colors.empty() && colors.size() != vertices.size()) {
    colors.clear();
    ++problems;
  }
  if (!uv.empty() && uv.size() != vertices.size()) {
    uv.clear();
    ++problems;
  }
  return problems;
}

Mesh Mesh::Combine(const std::vector<CombineInstance>& parts) {
  Mesh out;
  bool allColors = true, allUv = true, any = false;
  // Decides on the lists before copying: one piece without them would leave the joined list
  // shorter than its vertices.
  for (const auto& part : parts) {
    if (!part.mesh) continue;
    any = true;
    allColors = allColors && part.mesh->colors.size() == part.mesh->vertices.size();
    allUv = allUv && part.mesh->uv.size() == part.mesh->vertices.size();
  }
  if (!any) return out;
  for (const auto& part : parts) {
    if (!part.mesh) continue;
    const Mesh& m = *part.mesh;
    // Indices count from the piece's own first vertex: after a piece of 4 vertices, index 0 of the
    // next becomes 4.
    int base = static_cast<int>(out.vertices.size());
    for (const Vec3& v : m.vertices) out.vertices.push_back(Vec3(part.transform * Vec4(v, 1.0f)));
    for (int index : m.triangles) out.triangles.push_back(base + index);
    if (allColors) out.colors.insert(out.colors.end(), m.colors.begin(), m.colors.end());
    if (allUv) out.uv.insert(out.uv.end(), m.uv.begin(), m.uv.end());
  }
  return out;
}

Mesh Mesh::Primitive(std::string_view name) {
  Mesh m;
  if (name == "Quad") {
    m.vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    m.triangles = {0, 1, 2, 0, 2, 3};
    m.uv = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  } else if (name == "Cube") {
    // Bits 0, 1 and 2 of i pick the side in x, y and z: corner 5 (binary 101) is (0.5, -0.5, 0.5).
    for (int i = 0; i < 8; ++i)
      m.vertices.push_back({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
    m.triangles = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                   2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
  }
  return m;
}

void Mesh::Reflect(Fields& f) { f("vertices", vertices)("triangles", triangles)("colors", colors)("uv", uv); }

}  // namespace engine
