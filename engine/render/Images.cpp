/*
 * Decodes pictures into RGBA surfaces and keeps them in one cache that owns them. Load does it all
 * in one call, while Decode and Adopt split it: Decode leaves the cache alone and can run on a
 * worker, and Adopt then files its result. A failure is cached as a null entry, so it is logged
 * once and Load answers with the shared placeholder. The cache has no lock, so the functions that
 * use it belong on one thread. Pointers from Load last until Clear or ReleaseExcept drops their
 * entry.
 */
#include "engine/render/Images.hpp"

#include <SDL2/SDL_image.h>

#include <fmt/format.h>

#include <cctype>
#include <filesystem>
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
  // The transparent comparator lets lookups take a string_view without building a string.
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
      // Rows are stepped by pitch, in bytes, because SDL may pad them beyond 64 * 4.
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
      // Squares of 16 pixels: x = 20, y = 5 gives 1 + 0, odd, so black.
      row[x] = ((x / 16 + y / 16) % 2 == 0) ? magenta : black;
    }
  return SurfacePtr(s);
}

// The decoded picture, or nullptr with `problem` set. Touches neither the cache nor the log.
SurfacePtr DecodeQuietly(std::string_view path, std::string& problem) {
  std::string error;
  auto file = DataFolder::Resolve(path, &error);
  if (!file) {
    problem = fmt::format("Image '{}': {}", path, error);
    return nullptr;
  }
  std::error_code ec;
  // The error_code overload reports a file system failure as false and does not throw.
  if (!std::filesystem::is_regular_file(*file, ec)) {
    problem = fmt::format("Image '{}': no such file ({})", path, file->string());
    return nullptr;
  }
  SDL_Surface* raw = IMG_Load(file->string().c_str());
  if (!raw) {
    problem = fmt::format("Image '{}': cannot decode {}: {}", path, file->string(), IMG_GetError());
    return nullptr;
  }
  // Converting gives all cached pictures one pixel format. The raw surface is freed before the
  // result is checked, so neither outcome leaks it.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!rgba) problem = fmt::format("Image '{}': cannot convert: {}", path, SDL_GetError());
  return SurfacePtr(rgba);
}

SurfacePtr DecodeLogged(std::string_view path) {
  std::string problem;
  SurfacePtr surface = DecodeQuietly(path, problem);
  if (!surface) Log::Error("{}", problem);
  return surface;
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
  // The entry is stored even when decoding failed, which stops a bad path from being decoded and
  // logged on each call.
  if (it == cache.loaded.end()) it = cache.loaded.emplace(std::string(path), DecodeLogged(path)).first;
  return it->second ? it->second.get() : Placeholder();
}

// Decodes on a miss, unlike IsCached, and is false for a picture that failed.
bool IsLoaded(std::string_view path) {
  Load(path);
  auto it = TheCache().loaded.find(path);
  return it != TheCache().loaded.end() && it->second;
}

void Clear() {
  TheCache().loaded.clear();
  TheCache().placeholder.reset();
}

bool IsImagePath(std::string_view path) {
  const auto dot = path.rfind('.');
  if (dot == std::string_view::npos) return false;
  std::string extension(path.substr(dot + 1));
  // The cast matters: tolower is undefined for negative char values, which non-ASCII bytes can be.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* known : {"svg", "png", "jpg", "jpeg", "bmp", "gif", "tga", "webp"})
    if (extension == known) return true;
  return false;
}

// True for failed pictures too, since it asks only whether an entry exists.
bool IsCached(std::string_view path) { return TheCache().loaded.find(path) != TheCache().loaded.end(); }

std::vector<std::string> CachedPaths() {
  std::vector<std::string> paths;
  for (const auto& [path, surface] : TheCache().loaded) paths.push_back(path);
  return paths;
}

// Dropping a failed entry also counts as freed, and lets the next Load try that path again.
size_t ReleaseExcept(const std::set<std::string, std::less<>>& keep) {
  size_t freed = 0;
  auto& loaded = TheCache().loaded;
  for (auto it = loaded.begin(); it != loaded.end();) {
    if (keep.contains(it->first)) {
      ++it;
      continue;
    }
    ++freed;
    it = loaded.erase(it);
  }
  return freed;
}

Decoded::Decoded(Decoded&& other) noexcept
    : path(std::move(other.path)), error(std::move(other.error)), surface_(other.surface_) {
  // Leaves one owner, so the two destructors don't free the surface twice.
  other.surface_ = nullptr;
}

Decoded& Decoded::operator=(Decoded&& other) noexcept {
  // Without this check, self-assignment would free the surface it is meant to keep.
  if (this != &other) {
    if (surface_) SDL_FreeSurface(surface_);
    path = std::move(other.path);
    error = std::move(other.error);
    surface_ = other.surface_;
    other.surface_ = nullptr;
  }
  return *this;
}

Decoded::~Decoded() {
  if (surface_) SDL_FreeSurface(surface_);
}

Decoded Decode(std::string_view path) {
  Decoded decoded;
  decoded.path = std::string(path);
  // release() hands the surface from the smart pointer to Decoded, whose destructor frees it
  // unless Adopt takes it.
  decoded.surface_ = DecodeQuietly(path, decoded.error).release();
  return decoded;
}

void Adopt(Decoded decoded) {
  // An existing entry wins, so pointers already handed out stay valid; the duplicate is freed with
  // `decoded`.
  if (IsCached(decoded.path)) return;
  if (!decoded.surface_) Log::Error("{}", decoded.error);
  SurfacePtr surface(decoded.surface_);
  // Ownership has passed to `surface`; left set, the pointer would be freed again when `decoded`
  // is destroyed.
  decoded.surface_ = nullptr;
  TheCache().loaded.emplace(std::move(decoded.path), std::move(surface));
}

}  // namespace engine::Images
