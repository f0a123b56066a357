/*
 * Works out where an image lands on the target, then draws it alone or adds it to a batch. Both
 * ways go through Place, so they agree on size, pivot, mirroring and tint. Draw issues one SDL
 * copy, which can be turned, while AppendToBatch writes two upright triangles and refuses a turned
 * sprite.
 */
#include "engine/render/SpriteRenderer.hpp"

#include <SDL2/SDL.h>

#include <cmath>

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/GeometryBatch.hpp"
#include "engine/render/RenderContext.hpp"

namespace engine {

bool SpriteRenderer::mirrored() const { return flipX != (transform().lossyScale().x < 0); }

Vec2 SpriteRenderer::worldSize() const {
  Vec3 s = transform().lossyScale();
  // The floor keeps a zero or negative pixelsPerUnit from causing a division by zero or a negative
  // size.
  float ppu = pixelsPerUnit > 1e-6f ? pixelsPerUnit : 1e-6f;
  return {imageSize_.x / ppu * std::fabs(s.x), imageSize_.y / ppu * std::fabs(s.y)};
}

struct SpriteRenderer::Placement {
  SDL_Texture* texture;
  SDL_FRect dest;
  SDL_FPoint centre;
  SDL_Color tint;
  float angle;  // degrees about z, as the object is turned
  bool mirror;
};

bool SpriteRenderer::Place(RenderContext& context, Placement& out) {
  if (sprite.empty() || !context.camera()) return false;
  int w = 0, h = 0;
  out.texture = context.Texture(sprite, &w, &h);
  if (!out.texture) return false;
  // Must be stored before worldSize reads it. A 100 x 200 image at pixelsPerUnit 100 and scale 1
  // is 1 x 2 units, so 50 x 100 pixels when the context has 50 pixels per unit.
  imageSize_ = {static_cast<float>(w), static_cast<float>(h)};
  Vec2 size = worldSize() * context.pixelsPerUnit();
  if (size.x < 0.01f || size.y < 0.01f) return false;
  SDL_FPoint at = context.ToPixels(transform().position());
  // The pivot sits on the object's position; SDL rectangles grow downwards.
  Vec2 pivotPx{pivot.x * size.x, (1 - pivot.y) * size.y};
  out.mirror = mirrored();
  // The pivot is mirrored with the picture so that it stays on the object: at a width of 50,
  // pivot.x 0.25 lies 12.5 from the left edge, mirrored 37.5.
  if (out.mirror) pivotPx.x = size.x - pivotPx.x;
  if (flipY) pivotPx.y = size.y - pivotPx.y;
  out.dest = {at.x - pivotPx.x, at.y - pivotPx.y, size.x, size.y};
  // Measured from dest's top-left corner, as SDL takes it, so turning leaves the object's position
  // where it is.
  out.centre = {pivotPx.x, pivotPx.y};
  Color c = color;
  Color m = material.EffectiveColor();
  out.tint = RenderContext::ToSdl({c.r * m.r, c.g * m.g, c.b * m.b, c.a * m.a});
  out.angle = transform().eulerAngles().z;
  return true;
}

void SpriteRenderer::Draw(RenderContext& context) {
  Placement p;
  if (!Place(context, p)) return;
  SDL_SetTextureColorMod(p.texture, p.tint.r, p.tint.g, p.tint.b);
  SDL_SetTextureAlphaMod(p.texture, p.tint.a);
  // Turning about z (the camera-facing axis) turns the picture; SDL turns clockwise.
  int flip = (p.mirror ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(context.sdl(), p.texture, nullptr, &p.dest, -p.angle, &p.centre,
                    static_cast<SDL_RendererFlip>(flip));
}

bool SpriteRenderer::AppendToBatch(RenderContext& context, GeometryBatch& batch) {
  Placement p;
  if (!Place(context, p)) return true;  // draws nothing: joins any batch, adding nothing
  // Refusals come before the first write, because a refused batch must stay untouched.
  if (p.angle != 0 || (batch.texture && batch.texture != p.texture)) return false;
  batch.texture = p.texture;
  // Mirroring swaps the picture's edges, as the copy's flips do.
  const float u0 = p.mirror ? 1.0f : 0.0f, u1 = 1.0f - u0;
  const float v0 = flipY ? 1.0f : 0.0f, v1 = 1.0f - v0;
  const float x0 = p.dest.x, y0 = p.dest.y, x1 = p.dest.x + p.dest.w, y1 = p.dest.y + p.dest.h;
  const int first = static_cast<int>(batch.vertices.size());
  batch.vertices.push_back({{x0, y0}, p.tint, {u0, v0}});
  batch.vertices.push_back({{x1, y0}, p.tint, {u1, v0}});
  batch.vertices.push_back({{x1, y1}, p.tint, {u1, v1}});
  batch.vertices.push_back({{x0, y1}, p.tint, {u0, v1}});
  // Indices count from the start of the whole batch: with one sprite already in it, these are 4,
  // 5, 6 and 4, 6, 7.
  batch.indices.insert(batch.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  return true;
}

void SpriteRenderer::Reflect(Fields& f) {
  Renderer::Reflect(f);
  f.Asset("sprite", sprite)("color", color)("flipX", flipX)("flipY", flipY)("pixelsPerUnit", pixelsPerUnit)(
      "pivot", pivot);
}

}  // namespace engine
