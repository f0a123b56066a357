#pragma once
// Triangles ready for SDL: vertices in target pixels, three indices a triangle, and their texture (nullptr:
// untextured). What a renderer that can say what it draws hands over instead of drawing (Renderer::BuildGeometry).
// Not for game code.
#include <vector>

#include "engine/render/SdlForward.hpp"

namespace engine {

struct GeometryBatch {
  SDL_Texture* texture = nullptr;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

}  // namespace engine
