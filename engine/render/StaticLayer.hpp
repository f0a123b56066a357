#pragma once
// The bottom of the world's picture kept as a picture: the renderers drawn first each frame (the ground, path
// lines) mostly draw the same triangles frame after frame, and cutting one big textured quad into triangles is most
// of a software frame. The layer keeps what they drew, over the background, in a texture of the target's size, and
// copies it back while their triangles, the background and the target size stay the same; any change (the camera
// moved, the window was resized, a prop moved) draws them again into it. The copy is pixel for pixel what drawing
// would give. Not for game code.
#include <vector>

#include "engine/render/GeometryBatch.hpp"
#include "engine/render/SdlForward.hpp"

namespace engine {

class RenderContext;

class StaticLayer {
 public:
  StaticLayer() = default;
  ~StaticLayer();
  StaticLayer(const StaticLayer&) = delete;
  StaticLayer& operator=(const StaticLayer&) = delete;

  /// Clears the target to `background` (opaque) and draws `batches` in order over it, from the kept picture when
  /// nothing changed. False, having drawn nothing, when the target cannot keep a picture: the caller draws.
  bool Draw(RenderContext& context, const SDL_Color& background, const std::vector<GeometryBatch>& batches);
  /// Forgets the kept picture (its renderer is going away).
  void Drop();

 private:
  bool Same(const RenderContext& context, const SDL_Color& background,
            const std::vector<GeometryBatch>& batches) const;
  bool Redraw(RenderContext& context, const SDL_Color& background, const std::vector<GeometryBatch>& batches);

  SDL_Texture* picture_ = nullptr;
  SDL_Renderer* owner_ = nullptr;
  int width_ = 0, height_ = 0;
  unsigned background_ = 0;
  std::vector<GeometryBatch> drawn_;
};

}  // namespace engine
