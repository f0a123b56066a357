#pragma once
// What a renderer draws through during one frame: the SDL target, the camera, and the textures made for that target.
// Not for game code.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/SdlForward.hpp"

namespace engine {

class Camera;

class RenderContext {
 public:
  explicit RenderContext(SDL_Renderer* renderer);
  ~RenderContext();
  RenderContext(const RenderContext&) = delete;
  RenderContext& operator=(const RenderContext&) = delete;

  SDL_Renderer* sdl() const { return sdl_; }
  /// Whether renderers that can join a batch may be drawn in batches here. Not on SDL's software renderer: it fills
  /// triangles differently from its copies, so a batched picture would change, and most of its time is the
  /// per-pixel blend, which batching does not save.
  bool canBatch() const { return !software_; }
  int width() const { return width_; }
  int height() const { return height_; }
  /// Set by the service before the world is drawn (nullptr: world drawing is skipped).
  const Camera* camera() const { return camera_; }
  void BeginFrame(const Camera* camera, int width, int height, long frame);
  long frame() const { return frame_; }

  /// The texture of an image path (the placeholder when missing); size in pixels through w/h. Owned by the context.
  SDL_Texture* Texture(std::string_view path, int* w = nullptr, int* h = nullptr);
  /// Frees the textures of every image path `keep` lacks; answers how many.
  size_t ReleaseTexturesExcept(const std::set<std::string, std::less<>>& keep);
  size_t textureCount() const { return textures_.size(); }
  /// The image's texture already scaled to w x h pixels, so that SDL's software renderer blends it each frame
  /// without scaling it again, its costliest step; made the way that renderer scales (nearest or linear, as the
  /// texture asks) and kept while drawn. Elsewhere, or when no copy is needed, the texture itself.
  SDL_Texture* ScaledTexture(std::string_view path, int w, int h);
  /// A 1x1 white texture (untextured geometry).
  SDL_Texture* White();
  /// A texture of one line of text, white on transparent (colour it with colour mods); cached for a few frames.
  SDL_Texture* TextTexture(const std::string& line, float fontSize, bool bold, int* w, int* h);

  /// World point to SDL pixel coordinates (origin top-left, y down).
  SDL_FPoint ToPixels(const Vec3& world) const;
  /// World units to pixels.
  float pixelsPerUnit() const;
  /// Draws a strip through world points, each with a width in world units and a colour. The texture's u runs from
  /// uOffset at the first point to uOffset + uScale at the last, in proportion to the drawn length, repeating.
  void DrawStrip(const std::vector<Vec3>& points, const std::vector<float>& widths, const std::vector<Color>& colors,
                 SDL_Texture* texture, float uOffset = 0, float uScale = 1);

  /// Draws triangles (three indices each) with SDL, cut to the target's rectangle first.
  void DrawGeometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);

  static SDL_Color ToSdl(const Color& c);

 private:
  struct TextEntry {
    SDL_Texture* texture;
    int w, h;
    long lastUsed;
  };
  // What a cached texture was made from: a picture's path at a drawn size (w, h), or a line of text at a font size
  // and weight (size, bold). Looked up by a view of it, so that a draw that finds its texture builds no string.
  struct DrawnKey {
    std::string name;
    int a, b;
  };
  struct DrawnKeyView {
    std::string_view name;
    int a, b;
  };
  struct DrawnKeyLess {
    using is_transparent = void;
    static DrawnKeyView View(const DrawnKey& k) { return {k.name, k.a, k.b}; }
    static DrawnKeyView View(const DrawnKeyView& k) { return k; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      const DrawnKeyView x = View(a), y = View(b);
      return std::tie(x.name, x.a, x.b) < std::tie(y.name, y.a, y.b);
    }
  };
  template <class Cache>
  static void DropUnused(Cache& cache, long frame);
  SDL_Texture* MakeScaled(SDL_Texture* texture, SDL_Surface* image, int w, int h);

  SDL_Renderer* sdl_;
  bool software_;
  const Camera* camera_ = nullptr;
  int width_ = 0, height_ = 0;
  long frame_ = 0;
  std::map<std::string, SDL_Texture*, std::less<>> textures_;
  std::map<DrawnKey, TextEntry, DrawnKeyLess> text_;
  std::map<DrawnKey, TextEntry, DrawnKeyLess> scaled_;
  SDL_Texture* white_ = nullptr;
};

}  // namespace engine
