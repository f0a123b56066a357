/*
 * Keeps a drawn picture in a target texture and copies it out while its inputs stay the same. Draw
 * asks Same, which compares the call with what the last Redraw stored; on a difference Redraw
 * paints the texture again, and then the copy is made. An owner is set only while a picture
 * exists, so after Drop the next Draw starts afresh.
 */
#include "engine/render/StaticLayer.hpp"

#include <SDL2/SDL.h>

#include <cstring>

#include "engine/render/RenderContext.hpp"

namespace engine {
namespace {

unsigned Packed(const SDL_Color& c) {
  return static_cast<unsigned>(c.r) << 24 | static_cast<unsigned>(c.g) << 16 | static_cast<unsigned>(c.b) << 8 |
         c.a;
}

// Compares bytes, not values, so 0.0 and -0.0 count as a change, which costs just a redraw. Empty
// lists skip memcmp, as their data() may be null.
template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

StaticLayer::~StaticLayer() { Drop(); }

// SDL frees a renderer's textures along with it, so this has to run while the owner is still
// alive.
void StaticLayer::Drop() {
  if (picture_) SDL_DestroyTexture(picture_);
  picture_ = nullptr;
  owner_ = nullptr;
  drawn_.clear();
}

bool StaticLayer::Same(const RenderContext& context, const SDL_Color& background,
                       const std::vector<GeometryBatch>& batches) const {
  if (!picture_ || owner_ != context.sdl() || width_ != context.width() || height_ != context.height() ||
      background_ != Packed(background) || drawn_.size() != batches.size())
    return false;
  for (size_t i = 0; i < batches.size(); ++i) {
    const GeometryBatch &a = drawn_[i], &b = batches[i];
    if (a.texture != b.texture || !SameBits(a.vertices, b.vertices) || !SameBits(a.indices, b.indices)) return false;
  }
  return true;
}

bool StaticLayer::Redraw(RenderContext& context, const SDL_Color& background,
                         const std::vector<GeometryBatch>& batches) {
  SDL_Renderer* sdl = context.sdl();
  // A new texture is needed only for another renderer or size; other changes repaint the existing
  // one.
  if (owner_ != sdl || width_ != context.width() || height_ != context.height()) {
    Drop();
    picture_ = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, context.width(),
                                 context.height());
    if (!picture_) return false;
    owner_ = sdl;
    width_ = context.width();
    height_ = context.height();
    // Without blending the copy replaces the target's pixels outright, whatever alpha the picture
    // holds.
    SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
  }
  // Remembered and put back below, since Draw's copy must land in the caller's target and not in
  // the picture itself.
  SDL_Texture* target = SDL_GetRenderTarget(sdl);
  if (SDL_SetRenderTarget(sdl, picture_) != 0) {
    Drop();
    return false;
  }
  SDL_SetRenderDrawColor(sdl, background.r, background.g, background.b, 255);
  SDL_RenderClear(sdl);
  for (const GeometryBatch& batch : batches) context.DrawGeometry(batch.texture, batch.vertices, batch.indices);
  SDL_SetRenderTarget(sdl, target);
  drawn_ = batches;
  background_ = Packed(background);
  return true;
}

bool StaticLayer::Draw(RenderContext& context, const SDL_Color& background,
                       const std::vector<GeometryBatch>& batches) {
  if (!Same(context, background, batches) && !Redraw(context, background, batches)) return false;
  return SDL_RenderCopy(context.sdl(), picture_, nullptr, nullptr) == 0;
}

}  // namespace engine
