#pragma once
// Draws the world each frame (the world's Render hook): every visible Renderer by sorting order through the main
// camera, then the blur of the camera's BlurEffect, then the interface's Draw2D list. Draws into the open Window
// when there is one, else into an off-screen surface when EnableOffscreen was called (tests, screenshots), else
// not at all (headless runs keep every renderer's state but draw nothing, and the interface's list is dropped).
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/WorldService.hpp"
#include "engine/render/GeometryBatch.hpp"
#include "engine/render/SdlForward.hpp"

namespace engine {

class RenderContext;
class Renderer;
class StaticLayer;
class World;

class RenderService : public WorldService {
 public:
  RenderService();
  ~RenderService() override;

  /// The world's render service; the world must have been built with one (asserts).
  static RenderService& Of(World& world);

  /// Draws into a width x height surface from now on (when no window is open). Sets the Screen size.
  bool EnableOffscreen(int width = 1280, int height = 720);
  bool offscreen() const { return surface_ != nullptr; }
  /// Where the renderer can batch (not SDL's software renderer), sprites sharing a texture one after another in
  /// the draw order go in one call; off: each draws alone (comparisons).
  void UseSpriteBatches(bool value) { spriteBatches_ = value; }
  /// Writes the last drawn off-screen frame (or the window's picture) as PNG; false with a logged error on failure.
  bool SavePNG(const std::filesystem::path& file);
  /// The colour of a pixel of the last off-screen frame, screen coordinates (origin bottom-left); clear if outside.
  Color ReadPixel(int x, int y) const;
  /// Frames drawn so far.
  long framesDrawn() const { return framesDrawn_; }
  /// Draws one frame now (the Render hook calls this).
  void DrawFrame();
  /// Whether frames are drawn at all (a window or an off-screen surface).
  bool draws() const;
  /// Makes the texture of an image path now, for the target drawn into (nothing when nothing is drawn), so that
  /// the first frame that shows it finds it made. Main thread.
  void PrepareTexture(std::string_view path);
  /// Frees the textures of every image path `keep` lacks; answers how many.
  size_t ReleaseTexturesExcept(const std::set<std::string, std::less<>>& keep);
  /// Textures of image paths held now.
  size_t textureCount() const;

  void Render() override;

 private:
  // The context of the target drawn into: the window's (made on first use) or the off-screen one; nullptr if none.
  RenderContext* CurrentContext();
  void DrawWorld(RenderContext& context, const Color& background);
  size_t DrawRun(RenderContext& context, const std::vector<Renderer*>& renderers, size_t from);
  void ApplyBlur(RenderContext& context, int radius, float strength);
  void DrawQueuedInterface(RenderContext& context);

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* surfaceRenderer_ = nullptr;
  std::unique_ptr<RenderContext> offscreenContext_;
  std::unique_ptr<RenderContext> windowContext_;
  // The leading renderers that hand over their triangles, kept as a picture (StaticLayer.hpp).
  std::unique_ptr<StaticLayer> staticLayer_;
  std::vector<Renderer*> drawOrder_;
  std::vector<GeometryBatch> leadingBatches_;
  GeometryBatch run_;  // the batch being gathered, kept so that its lists keep their size
  bool spriteBatches_ = true;
  SDL_Texture* blurTexture_ = nullptr;
  SDL_Renderer* blurOwner_ = nullptr;
  int blurW_ = 0, blurH_ = 0;
  long framesDrawn_ = 0;
};

}  // namespace engine
