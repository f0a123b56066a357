#include "engine/render/RenderContext.hpp"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.hpp"
#include "engine/render/Images.hpp"
#include "engine/render/TextCache.hpp"

namespace engine {
namespace {

// SDL draws texture coordinates in 0..1 only, so a segment whose u crosses a whole number (a scrolled or tiled
// texture) is cut there into pieces that each start again from the texture's left edge.
void AddStripSegment(const std::vector<SDL_FPoint>& left, const std::vector<SDL_FPoint>& right,
                     const std::vector<Color>& colors, const std::vector<float>& u, size_t i,
                     std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
  constexpr size_t kMostPieces = 256;
  float u0 = u[i], u1 = u[i + 1];
  float lo = std::min(u0, u1), hi = std::max(u0, u1);
  std::vector<float> cuts{0.0f};
  if (std::fabs(u1 - u0) > 1e-6f)
    for (float whole = std::floor(lo) + 1; whole < hi && cuts.size() < kMostPieces; whole += 1)
      cuts.push_back((whole - u0) / (u1 - u0));
  cuts.push_back(1.0f);
  std::sort(cuts.begin(), cuts.end());
  auto lerp = [](SDL_FPoint a, SDL_FPoint b, float t) {
    return SDL_FPoint{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  };
  for (size_t k = 0; k + 1 < cuts.size(); ++k) {
    float t0 = cuts[k], t1 = cuts[k + 1];
    if (t1 - t0 < 1e-6f) continue;
    float ua = u0 + (u1 - u0) * t0, ub = u0 + (u1 - u0) * t1;
    float base = std::floor(std::min(ua, ub) + 1e-5f);
    float sa = std::clamp(ua - base, 0.0f, 1.0f), sb = std::clamp(ub - base, 0.0f, 1.0f);
    SDL_Color ca = RenderContext::ToSdl(Lerp(colors[i], colors[i + 1], t0));
    SDL_Color cb = RenderContext::ToSdl(Lerp(colors[i], colors[i + 1], t1));
    int first = static_cast<int>(vertices.size());
    vertices.push_back({lerp(left[i], left[i + 1], t0), ca, {sa, 0}});
    vertices.push_back({lerp(right[i], right[i + 1], t0), ca, {sa, 1}});
    vertices.push_back({lerp(left[i], left[i + 1], t1), cb, {sb, 0}});
    vertices.push_back({lerp(right[i], right[i + 1], t1), cb, {sb, 1}});
    indices.insert(indices.end(), {first, first + 1, first + 2, first + 1, first + 3, first + 2});
  }
}

// A vertex with its colour as floats, so that cutting a triangle interpolates it without rounding twice.
struct CutVertex {
  float x, y, r, g, b, a, u, v;
};

CutVertex ToCut(const SDL_Vertex& s) {
  auto f = [](Uint8 b) { return static_cast<float>(b); };
  return {s.position.x, s.position.y, f(s.color.r), f(s.color.g), f(s.color.b), f(s.color.a), s.tex_coord.x,
          s.tex_coord.y};
}

SDL_Vertex FromCut(const CutVertex& c) {
  auto byte = [](float f) { return static_cast<Uint8>(std::lround(std::clamp(f, 0.0f, 255.0f))); };
  return {{c.x, c.y}, {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}, {c.u, c.v}};
}

CutVertex Between(const CutVertex& p, const CutVertex& q, float t) {
  auto mix = [t](float a, float b) { return a + (b - a) * t; };
  return {mix(p.x, q.x), mix(p.y, q.y), mix(p.r, q.r), mix(p.g, q.g), mix(p.b, q.b), mix(p.a, q.a), mix(p.u, q.u),
          mix(p.v, q.v)};
}

// Keeps the part of a convex polygon where side(vertex) >= 0; side is linear in the position.
template <class Side>
std::vector<CutVertex> CutPolygon(const std::vector<CutVertex>& polygon, Side side) {
  std::vector<CutVertex> kept;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const CutVertex& p = polygon[i];
    const CutVertex& q = polygon[(i + 1) % polygon.size()];
    float sp = side(p), sq = side(q);
    if (sp >= 0) kept.push_back(p);
    if ((sp >= 0) != (sq >= 0)) kept.push_back(Between(p, q, sp / (sp - sq)));
  }
  return kept;
}

// Splits a triangle at its longest edge until SDL's software rasterizer can map its texture: that rasterizer
// weighs each texel coordinate by the triangle's doubled area in half pixels, in 32-bit integers, so a triangle
// whose area times its largest texel coordinate (not only the texels it spans) is too large overflows there,
// reading outside the texture. A tall picture (1440 x 3200) met that with a span well inside the limit.
void SplitForTexture(const CutVertex& a, const CutVertex& b, const CutVertex& c, float texW, float texH, int depth,
                     std::vector<SDL_Vertex>& out) {
  constexpr float kLargestProduct = 1.0e8f;  // doubled area x texel; x 4 in half pixels stays well below 2^31
  float area = std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
  float texelU = std::max({std::fabs(a.u), std::fabs(b.u), std::fabs(c.u)}) * texW;
  float texelV = std::max({std::fabs(a.v), std::fabs(b.v), std::fabs(c.v)}) * texH;
  if (depth >= 16 || area * std::max({texelU, texelV, 1.0f}) < kLargestProduct) {
    for (const CutVertex* v : {&a, &b, &c}) out.push_back(FromCut(*v));
    return;
  }
  auto length2 = [](const CutVertex& p, const CutVertex& q) {
    return (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y);
  };
  float ab = length2(a, b), bc = length2(b, c), ca = length2(c, a);
  if (ab >= bc && ab >= ca) {
    CutVertex m = Between(a, b, 0.5f);
    SplitForTexture(a, m, c, texW, texH, depth + 1, out);
    SplitForTexture(m, b, c, texW, texH, depth + 1, out);
  } else if (bc >= ca) {
    CutVertex m = Between(b, c, 0.5f);
    SplitForTexture(a, b, m, texW, texH, depth + 1, out);
    SplitForTexture(a, m, c, texW, texH, depth + 1, out);
  } else {
    CutVertex m = Between(c, a, 0.5f);
    SplitForTexture(a, b, m, texW, texH, depth + 1, out);
    SplitForTexture(m, b, c, texW, texH, depth + 1, out);
  }
}

}  // namespace

// Triangles are cut to the target's rectangle (nothing outside it is drawn anyway, and it keeps SDL's integer
// arithmetic small) and split until their texture maps correctly (see SplitForTexture).
void RenderContext::DrawGeometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                                 const std::vector<int>& indices) {
  float w = static_cast<float>(width_), h = static_cast<float>(height_);
  int texW = 1, texH = 1;
  if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
  std::vector<SDL_Vertex> out;
  out.reserve(indices.size());
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    std::vector<CutVertex> polygon;
    for (size_t k = 0; k < 3; ++k) {
      int index = indices[i + k];
      if (index >= 0 && index < static_cast<int>(vertices.size()))
        polygon.push_back(ToCut(vertices[static_cast<size_t>(index)]));
    }
    if (polygon.size() != 3) continue;
    polygon = CutPolygon(polygon, [](const CutVertex& c) { return c.x; });
    polygon = CutPolygon(polygon, [w](const CutVertex& c) { return w - c.x; });
    polygon = CutPolygon(polygon, [](const CutVertex& c) { return c.y; });
    polygon = CutPolygon(polygon, [h](const CutVertex& c) { return h - c.y; });
    for (size_t k = 1; k + 1 < polygon.size(); ++k)
      SplitForTexture(polygon[0], polygon[k], polygon[k + 1], static_cast<float>(texW), static_cast<float>(texH), 0,
                      out);
  }
  if (out.empty()) return;
  SDL_RenderGeometry(sdl_, texture, out.data(), static_cast<int>(out.size()), nullptr, 0);
}

namespace {
bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return !renderer || SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}
}  // namespace

RenderContext::RenderContext(SDL_Renderer* renderer)
    : sdl_(renderer), software_(IsSoftware(renderer)) {}

RenderContext::~RenderContext() {
  for (auto& [path, texture] : textures_) SDL_DestroyTexture(texture);
  for (auto& [key, entry] : text_) SDL_DestroyTexture(entry.texture);
  for (auto& [key, entry] : scaled_) SDL_DestroyTexture(entry.texture);
  if (white_) SDL_DestroyTexture(white_);
}

void RenderContext::BeginFrame(const Camera* camera, int width, int height, long frame) {
  camera_ = camera;
  width_ = width;
  height_ = height;
  frame_ = frame;
  // Text and scaled copies not drawn for a second are dropped, so that changing numbers and sizes do not pile up.
  DropUnused(text_, frame);
  DropUnused(scaled_, frame);
}

template <class Cache>
void RenderContext::DropUnused(Cache& cache, long frame) {
  for (auto it = cache.begin(); it != cache.end();) {
    if (frame - it->second.lastUsed > 60) {
      SDL_DestroyTexture(it->second.texture);
      it = cache.erase(it);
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

SDL_Texture* RenderContext::ScaledTexture(std::string_view path, int w, int h) {
  int tw = 0, th = 0;
  SDL_Texture* texture = Texture(path, &tw, &th);
  if (!texture || !software_ || (tw == w && th == h) || w <= 0 || h <= 0) return texture;
  auto it = scaled_.find(DrawnKeyView{path, w, h});
  if (it == scaled_.end()) {
    SDL_Texture* made = MakeScaled(texture, Images::Load(path), w, h);
    if (!made) return texture;
    it = scaled_.emplace(DrawnKey{std::string(path), w, h}, TextEntry{made, w, h, frame_}).first;
  }
  it->second.lastUsed = frame_;
  return it->second.texture;
}

// SDL scales a blended copy to nearest pixels straight from the picture, and to linear ones through a copy in
// ARGB8888; either way the result is what it then blends, which is what is kept here.
SDL_Texture* RenderContext::MakeScaled(SDL_Texture* texture, SDL_Surface* image, int w, int h) {
  Uint32 format = 0;
  SDL_ScaleMode mode = SDL_ScaleModeNearest;
  SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
  SDL_GetTextureScaleMode(texture, &mode);
  if (!image || image->format->format != format) return nullptr;
  const bool nearest = mode == SDL_ScaleModeNearest;
  SDL_Surface* source = nearest ? image : SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_Surface* scaled = source ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, source->format->format) : nullptr;
  int failed = !scaled;
  if (!failed) failed = nearest ? SDL_SoftStretch(source, nullptr, scaled, nullptr)
                                : SDL_SoftStretchLinear(source, nullptr, scaled, nullptr);
  SDL_Texture* made = failed ? nullptr : SDL_CreateTextureFromSurface(sdl_, scaled);
  if (made) {
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made, mode);
  }
  if (scaled) SDL_FreeSurface(scaled);
  if (source && source != image) SDL_FreeSurface(source);
  return made;
}

size_t RenderContext::ReleaseTexturesExcept(const std::set<std::string, std::less<>>& keep) {
  size_t freed = 0;
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (keep.contains(it->first)) {
      ++it;
      continue;
    }
    if (it->second) SDL_DestroyTexture(it->second);
    ++freed;
    it = textures_.erase(it);
  }
  // A scaled copy goes with its picture, so that a picture loaded again is not shown from an old copy.
  for (auto it = scaled_.begin(); it != scaled_.end();) {
    if (keep.contains(it->first.name)) {
      ++it;
      continue;
    }
    SDL_DestroyTexture(it->second.texture);
    it = scaled_.erase(it);
  }
  return freed;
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
  const int size = static_cast<int>(std::lround(fontSize));
  auto it = text_.find(DrawnKeyView{line, size, bold ? 1 : 0});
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
    it = text_.emplace(DrawnKey{line, size, bold ? 1 : 0}, TextEntry{t, tw, th, frame_}).first;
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
                              const std::vector<Color>& colors, SDL_Texture* texture, float uOffset, float uScale) {
  size_t n = points.size();
  if (n < 2 || !camera_) return;
  if (!texture) {
    texture = White();
    uOffset = 0;
    uScale = 1;
  }
  // The vertex colours tint it; a sprite drawn earlier with the same image may have left its own tint.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  std::vector<SDL_FPoint> px(n);
  for (size_t i = 0; i < n; ++i) px[i] = ToPixels(points[i]);
  // u runs along the drawn length (0 at the first point, uScale at the last), shifted by uOffset.
  std::vector<float> along(n, 0);
  for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + std::hypot(px[i].x - px[i - 1].x, px[i].y - px[i - 1].y);
  float total = along.back();
  float ppu = pixelsPerUnit();
  std::vector<SDL_FPoint> left(n), right(n);
  std::vector<float> u(n);
  for (size_t i = 0; i < n; ++i) {
    // Offset each point sideways by half its width, perpendicular to the mean direction of its two segments.
    SDL_FPoint a = px[i > 0 ? i - 1 : i], b = px[i + 1 < n ? i + 1 : i];
    float dx = b.x - a.x, dy = b.y - a.y;
    float len = std::sqrt(dx * dx + dy * dy);
    float nx = len > 1e-4f ? -dy / len : 0, ny = len > 1e-4f ? dx / len : 1;
    float half = widths[i] * ppu * 0.5f;
    left[i] = {px[i].x + nx * half, px[i].y + ny * half};
    right[i] = {px[i].x - nx * half, px[i].y - ny * half};
    float t = total > 1e-4f ? along[i] / total : static_cast<float>(i) / static_cast<float>(n - 1);
    u[i] = uOffset + uScale * t;
  }
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  for (size_t i = 0; i + 1 < n; ++i) AddStripSegment(left, right, colors, u, i, vertices, indices);
  DrawGeometry(texture, vertices, indices);
}

}  // namespace engine
