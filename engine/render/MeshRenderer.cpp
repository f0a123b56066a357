/*
 * Turns the mesh of the object's MeshFilter into screen triangles. BuildGeometry places each
 * vertex in the world, then in pixels, tints it, and sorts the triangles by depth, since an
 * SDL_Vertex carries no depth for later drawing. Draw builds into a batch of its own and sends it
 * to the context only if it has indices.
 */
#include "engine/render/MeshRenderer.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <numeric>

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/GeometryBatch.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/RenderContext.hpp"

namespace engine {

void MeshRenderer::Draw(RenderContext& context) {
  GeometryBatch batch;
  BuildGeometry(context, batch);
  if (!batch.indices.empty()) context.DrawGeometry(batch.texture, batch.vertices, batch.indices);
}

bool MeshRenderer::BuildGeometry(RenderContext& context, GeometryBatch& batch) {
  // Cleared before the early returns, so a reused batch cannot show old triangles; an empty batch
  // means there is nothing to draw.
  batch.texture = nullptr;
  batch.vertices.clear();
  batch.indices.clear();
  auto* filter = GetComponent<MeshFilter>();
  if (!filter || !filter->sharedMesh || !context.camera()) return true;
  const Mesh& mesh = *filter->sharedMesh;
  if (mesh.triangles.empty()) return true;
  const Mat4& toWorld = transform().localToWorldMatrix();
  Color tint = material.EffectiveColor();
  SDL_Texture* texture = material.texture.empty() ? nullptr : context.Texture(material.texture);
  // A uv list of another length cannot be indexed per vertex, so such a mesh is drawn in plain
  // colours.
  bool textured = texture && mesh.uv.size() == mesh.vertices.size();
  if (!textured) texture = nullptr;
  if (texture) {
    // The vertex colours tint it; a sprite drawn earlier with the same image may have left its own tint.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
  std::vector<SDL_Vertex>& vertices = batch.vertices;
  vertices.resize(mesh.vertices.size());
  std::vector<float> depth(mesh.vertices.size());
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    Vec3 world = Vec3(toWorld * Vec4(mesh.vertices[i], 1.0f));
    SDL_FPoint p = context.ToPixels(world);
    depth[i] = context.camera()->WorldToViewportPoint(world).z;
    Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
    vertices[i].position = p;
    vertices[i].color = RenderContext::ToSdl({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
    vertices[i].tex_coord = textured ? SDL_FPoint{mesh.uv[i].x, mesh.uv[i].y} : SDL_FPoint{0, 0};
  }
  // Far triangles first, so that near ones cover them.
  size_t count = mesh.triangles.size() / 3;
  std::vector<size_t> order(count);
  std::iota(order.begin(), order.end(), 0);
  // The sum of three corner depths sorts like their average: corners at 4, 4, 4 (12) go before 1,
  // 2, 3 (6).
  auto triDepth = [&](size_t t) {
    return depth[mesh.triangles[t * 3]] + depth[mesh.triangles[t * 3 + 1]] + depth[mesh.triangles[t * 3 + 2]];
  };
  // Stable, so that triangles at equal depth keep their order in the mesh.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return triDepth(a) > triDepth(b); });
  std::vector<int>& indices = batch.indices;
  indices.reserve(mesh.triangles.size());
  for (size_t t : order)
    for (size_t k = 0; k < 3; ++k) indices.push_back(mesh.triangles[t * 3 + k]);
  batch.texture = texture;
  return true;
}

}  // namespace engine
