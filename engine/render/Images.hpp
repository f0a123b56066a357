#pragma once
// Images decoded once per data path (SVG via SDL2_image, PNG, ...), kept as surfaces in RGBA. A path that cannot be
// loaded logs one error naming the file and the problem and answers the magenta checker placeholder instead.
// Not for game code: renderers and Draw2D go through it.
#include <string>
#include <string_view>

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
}  // namespace Images
}  // namespace engine
