#include "engine/render/Images.hpp"

#include <SDL2/SDL_image.h>

#include <map>
#include <memory>

#include "engine/core/DataFolder.hpp"
#include "engine/core/Log.hpp"

namespace engine::Images {
namespace {
struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

struct Cache {
  std::map<std::string, SurfacePtr, std::less<>> loaded;  // null entry = failed once
  SurfacePtr placeholder;
};
Cache& TheCache() {
  static Cache cache;
  return cache;
}

SurfacePtr MakePlaceholder() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  Uint32 magenta = SDL_MapRGBA(s->format, 255, 0, 255, 255), black = SDL_MapRGBA(s->format, 0, 0, 0, 255);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
      row[x] = ((x / 16 + y / 16) % 2 == 0) ? magenta : black;
    }
  return SurfacePtr(s);
}

SurfacePtr Decode(std::string_view path) {
  std::string error;
  auto file = DataFolder::Resolve(path, &error);
  if (!file) {
    Log::Error("Image '{}': {}", path, error);
    return nullptr;
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(*file, ec)) {
    Log::Error("Image '{}': no such file ({})", path, file->string());
    return nullptr;
  }
  SDL_Surface* raw = IMG_Load(file->string().c_str());
  if (!raw) {
    Log::Error("Image '{}': cannot decode {}: {}", path, file->string(), IMG_GetError());
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!rgba) Log::Error("Image '{}': cannot convert: {}", path, SDL_GetError());
  return SurfacePtr(rgba);
}
}  // namespace

SDL_Surface* Placeholder() {
  Cache& cache = TheCache();
  if (!cache.placeholder) cache.placeholder = MakePlaceholder();
  return cache.placeholder.get();
}

SDL_Surface* Load(std::string_view path) {
  Cache& cache = TheCache();
  auto it = cache.loaded.find(path);
  if (it == cache.loaded.end()) it = cache.loaded.emplace(std::string(path), Decode(path)).first;
  return it->second ? it->second.get() : Placeholder();
}

bool IsLoaded(std::string_view path) {
  Load(path);
  auto it = TheCache().loaded.find(path);
  return it != TheCache().loaded.end() && it->second;
}

void Clear() {
  TheCache().loaded.clear();
  TheCache().placeholder.reset();
}

}  // namespace engine::Images
