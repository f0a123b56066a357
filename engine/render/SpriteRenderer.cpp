#include "engine/render/SpriteRenderer.hpp"

#include <SDL2/SDL.h>

#include <cmath>

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderContext.hpp"

namespace engine {

bool SpriteRenderer::mirrored() const { return flipX != (transform().lossyScale().x < 0); }

Vec2 SpriteRenderer::worldSize() const {
  Vec3 s = transform().lossyScale();
  float ppu = pixelsPerUnit > 1e-6f ? pixelsPerUnit : 1e-6f;
  return {imageSize_.x / ppu * std::fabs(s.x), imageSize_.y / ppu * std::fabs(s.y)};
}

void SpriteRenderer::Draw(RenderContext& context) {
  if (sprite.empty() || !context.camera()) return;
  int w = 0, h = 0;
  SDL_Texture* texture = context.Texture(sprite, &w, &h);
  if (!texture) return;
  imageSize_ = {static_cast<float>(w), static_cast<float>(h)};
  Vec2 size = worldSize() * context.pixelsPerUnit();
  if (size.x < 0.01f || size.y < 0.01f) return;
  SDL_FPoint at = context.ToPixels(transform().position());
  // The pivot sits on the object's position; SDL rectangles grow downwards.
  Vec2 pivotPx{pivot.x * size.x, (1 - pivot.y) * size.y};
  bool mirror = mirrored();
  if (mirror) pivotPx.x = size.x - pivotPx.x;
  if (flipY) pivotPx.y = size.y - pivotPx.y;
  SDL_FRect dest{at.x - pivotPx.x, at.y - pivotPx.y, size.x, size.y};
  SDL_FPoint centre{pivotPx.x, pivotPx.y};
  Color c = color;
  Color m = material.EffectiveColor();
  SDL_Color tint = RenderContext::ToSdl({c.r * m.r, c.g * m.g, c.b * m.b, c.a * m.a});
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
  // Turning about z (the camera-facing axis) turns the picture; SDL turns clockwise.
  float angle = transform().eulerAngles().z;
  int flip = (mirror ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(context.sdl(), texture, nullptr, &dest, -angle, &centre, static_cast<SDL_RendererFlip>(flip));
}

void SpriteRenderer::Reflect(Fields& f) {
  Renderer::Reflect(f);
  f.Asset("sprite", sprite)("color", color)("flipX", flipX)("flipY", flipY)("pixelsPerUnit", pixelsPerUnit)(
      "pivot", pivot);
}

}  // namespace engine
