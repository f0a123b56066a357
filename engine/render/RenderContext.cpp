#include "engine/render/RenderContext.hpp"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.hpp"
#include "engine/render/Images.hpp"
#include "engine/render/TextCache.hpp"

namespace engine {

RenderContext::~RenderContext() {
  for (auto& [path, texture] : textures_) SDL_DestroyTexture(texture);
  for (auto& [key, entry] : text_) SDL_DestroyTexture(entry.texture);
  if (white_) SDL_DestroyTexture(white_);
}

void RenderContext::BeginFrame(const Camera* camera, int width, int height, long frame) {
  camera_ = camera;
  width_ = width;
  height_ = height;
  frame_ = frame;
  // Text not drawn for a second is dropped so that changing numbers do not pile up textures.
  for (auto it = text_.begin(); it != text_.end();) {
    if (frame - it->second.lastUsed > 60) {
      SDL_DestroyTexture(it->second.texture);
      it = text_.erase(it);
    } else {
      ++it;
    }
  }
}

SDL_Color RenderContext::ToSdl(const Color& c) {
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

SDL_Texture* RenderContext::Texture(std::string_view path, int* w, int* h) {
  auto it = textures_.find(path);
  if (it == textures_.end()) {
    SDL_Surface* surface = Images::Load(path);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl_, surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    it = textures_.emplace(std::string(path), texture).first;
  }
  if (it->second) SDL_QueryTexture(it->second, nullptr, nullptr, w, h);
  return it->second;
}

SDL_Texture* RenderContext::White() {
  if (!white_) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    white_ = SDL_CreateTextureFromSurface(sdl_, s);
    SDL_FreeSurface(s);
    if (white_) SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
  }
  return white_;
}

SDL_Texture* RenderContext::TextTexture(const std::string& line, float fontSize, bool bold, int* w, int* h) {
  std::string key = std::to_string(std::lround(fontSize)) + (bold ? "b:" : ":") + line;
  auto it = text_.find(key);
  if (it == text_.end()) {
    TTF_Font* font = TextCache::Instance().Font(fontSize, bold);
    if (!font || line.empty()) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(sdl_, s);
    SDL_FreeSurface(s);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    it = text_.emplace(key, TextEntry{t, tw, th, frame_}).first;
  }
  it->second.lastUsed = frame_;
  *w = it->second.w;
  *h = it->second.h;
  return it->second.texture;
}

float RenderContext::pixelsPerUnit() const { return camera_ ? camera_->pixelsPerUnit() : 1.0f; }

SDL_FPoint RenderContext::ToPixels(const Vec3& world) const {
  if (!camera_) return {0, 0};
  Vec3 s = camera_->WorldToScreenPoint(world);
  return {s.x, static_cast<float>(height_) - s.y};
}

void RenderContext::DrawStrip(const std::vector<Vec3>& points, const std::vector<float>& widths,
                              const std::vector<Color>& colors, SDL_Texture* texture, float uOffset) {
  size_t n = points.size();
  if (n < 2 || !camera_) return;
  if (!texture) texture = White();
  std::vector<SDL_FPoint> px(n);
  for (size_t i = 0; i < n; ++i) px[i] = ToPixels(points[i]);
  float ppu = pixelsPerUnit();
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  vertices.reserve(n * 2);
  for (size_t i = 0; i < n; ++i) {
    // Offset each point sideways by half its width, perpendicular to the mean direction of its two segments.
    SDL_FPoint a = px[i > 0 ? i - 1 : i], b = px[i + 1 < n ? i + 1 : i];
    float dx = b.x - a.x, dy = b.y - a.y;
    float len = std::sqrt(dx * dx + dy * dy);
    float nx = len > 1e-4f ? -dy / len : 0, ny = len > 1e-4f ? dx / len : 1;
    float half = widths[i] * ppu * 0.5f;
    SDL_Color c = ToSdl(colors[i]);
    float u = uOffset + static_cast<float>(i) / static_cast<float>(n - 1);
    vertices.push_back({{px[i].x + nx * half, px[i].y + ny * half}, c, {u, 0}});
    vertices.push_back({{px[i].x - nx * half, px[i].y - ny * half}, c, {u, 1}});
  }
  for (int i = 0; i + 1 < static_cast<int>(n); ++i) {
    int k = i * 2;
    indices.insert(indices.end(), {k, k + 1, k + 2, k + 1, k + 3, k + 2});
  }
  SDL_RenderGeometry(sdl_, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

}  // namespace engine
