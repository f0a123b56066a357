#pragma once
// Images decoded once per data path (SVG via SDL2_image, PNG, ...), kept as surfaces in RGBA. A path that cannot be
// loaded logs one error naming the file and the problem and answers the magenta checker placeholder instead.
// Not for game code: renderers and Draw2D go through it.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/SdlForward.hpp"

namespace engine {
namespace Images {
/// The decoded image, or the placeholder; never nullptr. Owned by the cache.
SDL_Surface* Load(std::string_view path);
/// Whether the path loaded for real (false for the placeholder).
bool IsLoaded(std::string_view path);
/// The placeholder surface (a 64 x 64 magenta and black checker).
SDL_Surface* Placeholder();
/// Frees every cached surface (tests; shutdown).
void Clear();

/// Whether a path names a picture by its extension (".svg", ".png", ...).
bool IsImagePath(std::string_view path);
/// Whether the cache holds the path (decoded or failed), without loading it.
bool IsCached(std::string_view path);
/// The paths the cache holds, sorted.
std::vector<std::string> CachedPaths();
/// Frees the cached surfaces of every path `keep` lacks; answers how many.
size_t ReleaseExcept(const std::set<std::string, std::less<>>& keep);

/// A picture decoded outside the cache: the surface (owned until adopted), or the problem.
class Decoded {
 public:
  Decoded() = default;
  Decoded(Decoded&& other) noexcept;
  Decoded& operator=(Decoded&& other) noexcept;
  ~Decoded();
  std::string path;
  std::string error;  // empty when `surface` is set
 private:
  friend Decoded Decode(std::string_view path);
  friend void Adopt(Decoded decoded);
  SDL_Surface* surface_ = nullptr;
};
/// Decodes a picture without touching the cache or the log: safe on any thread (the preload's worker).
Decoded Decode(std::string_view path);
/// Main thread: caches a decoded picture, unless the path is cached already; a failure is logged as Load would.
void Adopt(Decoded decoded);
}  // namespace Images
}  // namespace engine
