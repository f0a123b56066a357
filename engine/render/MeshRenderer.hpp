#pragma once
// Draws the MeshFilter mesh on its object with the material (colour times vertex colours, optional texture).
// Triangles are drawn far to near.
#include "engine/render/Renderer.hpp"

namespace engine {

class MeshRenderer : public Renderer {
  ENGINE_COMPONENT(MeshRenderer)
 public:
  void Draw(RenderContext& context) override;
  bool BuildGeometry(RenderContext& context, GeometryBatch& batch) override;
};

}  // namespace engine
