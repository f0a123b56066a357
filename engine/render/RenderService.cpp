/*
 * Draws frames into the open window or, without one, into an off-screen software surface, whose
 * pixels can be read back or saved as PNG. A frame keeps a fixed order: background, world
 * renderers by sorting order, optional blur, then the queued 2D commands, so the interface stays
 * sharp and on top. World renderers go through a kept layer, shared batches or single draws,
 * without a change in their order. Textures belong to one SDL renderer, so whatever holds them
 * must be released before that renderer.
 */
#include "engine/render/RenderService.hpp"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/FileWrite.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/render/BlurEffect.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Draw2DQueue.hpp"
#include "engine/render/RenderContext.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/StaticLayer.hpp"
#include "engine/render/TextCache.hpp"
#include "engine/render/Window.hpp"
#include "engine/render/WindowState.hpp"

namespace engine {
namespace {

// Three box passes each way approximate a Gaussian.
void BoxBlur(std::vector<Uint32>& pixels, int w, int h, int radius) {
  // A zero radius leaves the pixels as they are, and an empty picture has no edge pixel to clamp
  // to.
  if (radius <= 0 || w <= 0 || h <= 0) return;
  std::vector<Uint32> scratch(pixels.size());
  // Each line keeps a running sum per channel, so the cost per pixel does not grow with the
  // radius. With radius 1 the channel values 0, 30, 60 give sums 30, 90, 150 and so 10, 30, 50.
  auto pass = [&](const std::vector<Uint32>& src, std::vector<Uint32>& dst, bool horizontal) {
    int lines = horizontal ? h : w, length = horizontal ? w : h;
    int stride = horizontal ? 1 : w;
    int window = radius * 2 + 1;
    for (int line = 0; line < lines; ++line) {
      int base = horizontal ? line * w : line;
      // Positions past either end read the edge pixel, so the divisor can stay the full window
      // everywhere and the borders do not darken.
      auto at = [&](int i) { return src[static_cast<size_t>(base + std::clamp(i, 0, length - 1) * stride)]; };
      // The four bytes of a pixel are summed separately; added as whole words, one channel would
      // carry into the next.
      int sum[4] = {0, 0, 0, 0};
      for (int i = -radius; i <= radius; ++i) {
        Uint32 p = at(i);
        for (int c = 0; c < 4; ++c) sum[c] += static_cast<int>((p >> (c * 8)) & 0xFF);
      }
      for (int i = 0; i < length; ++i) {
        Uint32 out = 0;
        for (int c = 0; c < 4; ++c) out |= static_cast<Uint32>(sum[c] / window) << (c * 8);
        dst[static_cast<size_t>(base + i * stride)] = out;
        // Slides the window one step: the pixel entering on the far side is added and the one
        // leaving is taken off. Both come from src, which is why a pass cannot write into its own
        // input.
        Uint32 add = at(i + radius + 1), sub = at(i - radius);
        for (int c = 0; c < 4; ++c)
          sum[c] += static_cast<int>((add >> (c * 8)) & 0xFF) - static_cast<int>((sub >> (c * 8)) & 0xFF);
      }
    }
  };
  // The vertical pass writes back into `pixels`, so each round starts from the last one's result
  // and the answer ends in the caller's buffer.
  for (int k = 0; k < 3; ++k) {
    pass(pixels, scratch, true);
    pass(scratch, pixels, false);
  }
}

// For clip rectangles, which SDL takes in whole pixels. The y axis is turned over as well: on a
// screen 600 high, a rectangle at y 10 with height 100 starts at SDL row 490.
SDL_Rect ToSdlRect(const Rect& r, int screenHeight) {
  return {static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(screenHeight - r.y - r.height)),
          static_cast<int>(std::ceil(r.width)), static_cast<int>(std::ceil(r.height))};
}

// The same turn of the y axis with fractions kept, for SDL's float drawing calls.
SDL_FRect ToSdlFRect(const Rect& r, int screenHeight) {
  return {r.x, static_cast<float>(screenHeight) - r.y - r.height, r.width, r.height};
}

// The colour stays on the texture until it is set again, so code that shares a cached texture has
// to set its own before drawing.
void Tint(SDL_Texture* t, const Color& c) {
  SDL_Color s = RenderContext::ToSdl(c);
  SDL_SetTextureColorMod(t, s.r, s.g, s.b);
  SDL_SetTextureAlphaMod(t, s.a);
}

// A point on the rectangle's edge in the direction of `angle` (radians clockwise from straight up).
SDL_FPoint EdgePoint(const SDL_FRect& r, float angle) {
  // Goes from the centre until the nearer pair of sides is met. In a 100 x 50 rectangle an angle
  // of a quarter turn gives tx 50 and a huge ty, so the point is the middle of the right side.
  float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
  float dx = std::sin(angle), dy = -std::cos(angle);
  // A direction almost parallel to a pair of sides never meets them; the large number lets the
  // other pair decide and avoids dividing by nearly zero.
  float tx = std::fabs(dx) > 1e-6f ? (r.w / 2) / std::fabs(dx) : 1e9f;
  float ty = std::fabs(dy) > 1e-6f ? (r.h / 2) / std::fabs(dy) : 1e9f;
  float t = std::min(tx, ty);
  return {cx + dx * t, cy + dy * t};
}

}  // namespace

RenderService::RenderService() = default;

// Order matters: SDL destroys a renderer's textures along with it, so the layer, the blur texture
// and both contexts go first. The surface goes last because the software renderer draws into it.
// The close hook holds `this` and must not outlive the service.
RenderService::~RenderService() {
  staticLayer_.reset();
  if (blurTexture_) SDL_DestroyTexture(blurTexture_);
  windowContext_.reset();
  offscreenContext_.reset();
  if (WindowState::Get().onClose) WindowState::Get().onClose = nullptr;
  if (surfaceRenderer_) SDL_DestroyRenderer(surfaceRenderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

// The world must already hold a render service; the assert checks this only in builds that keep
// asserts.
RenderService& RenderService::Of(World& world) {
  RenderService* renderer = world.GetService<RenderService>();
  assert(renderer && "the world was built without a render service");
  return *renderer;
}

// Later calls answer true and keep the first surface with its size, whatever size they ask for.
bool RenderService::EnableOffscreen(int width, int height) {
  if (surface_) return true;
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) {
    Log::Error("Render: cannot make a {}x{} off-screen surface: {}", width, height, SDL_GetError());
    return false;
  }
  surfaceRenderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!surfaceRenderer_) {
    Log::Error("Render: cannot draw off screen: {}", SDL_GetError());
    // Back to null, so that a later call tries again instead of taking the half-made surface for a
    // finished one.
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
    return false;
  }
  SDL_SetRenderDrawBlendMode(surfaceRenderer_, SDL_BLENDMODE_BLEND);
  offscreenContext_ = std::make_unique<RenderContext>(surfaceRenderer_);
  // An open window decides the screen size itself, in DrawFrame; without one, this is where the
  // size gets set.
  if (!Window::isOpen()) Screen::SetSize(width, height);
  return true;
}

void RenderService::Render() { DrawFrame(); }

// A window takes precedence over the off-screen surface. Its context is made on first use and
// again after the window was closed and another opened. Null means there is nothing to draw to.
RenderContext* RenderService::CurrentContext() {
  WindowState& window = WindowState::Get();
  if (window.renderer) {
    if (!windowContext_) {
      windowContext_ = std::make_unique<RenderContext>(window.renderer);
      // Lets go of what was made for the window's renderer. The blur texture may belong to the
      // off-screen renderer instead, so its owner is compared first; the window's renderer pointer
      // must therefore still be set when the hook runs.
      window.onClose = [this] {
        if (blurOwner_ == WindowState::Get().renderer && blurTexture_) {
          SDL_DestroyTexture(blurTexture_);
          blurTexture_ = nullptr;
        }
        if (staticLayer_) staticLayer_->Drop();
        windowContext_.reset();
      };
    }
    return windowContext_.get();
  }
  return surfaceRenderer_ ? offscreenContext_.get() : nullptr;
}

// Asks only whether a target exists and, unlike CurrentContext, makes no context.
bool RenderService::draws() const { return WindowState::Get().renderer || surfaceRenderer_; }

// Loads the image into the current context's cache ahead of its first draw. The context owns the
// texture, so the result is dropped; without a target nothing happens.
void RenderService::PrepareTexture(std::string_view path) {
  if (RenderContext* context = CurrentContext()) context->Texture(path);
}

// Both contexts are swept, since each has its own textures for the same paths; an image freed in
// both counts twice.
size_t RenderService::ReleaseTexturesExcept(const std::set<std::string, std::less<>>& keep) {
  size_t freed = 0;
  for (RenderContext* context : {windowContext_.get(), offscreenContext_.get()})
    if (context) freed += context->ReleaseTexturesExcept(keep);
  // The kept picture compares textures by address, and a new texture may take a freed one's.
  if (freed && staticLayer_) staticLayer_->Drop();
  return freed;
}

size_t RenderService::textureCount() const {
  size_t count = 0;
  for (const RenderContext* context : {windowContext_.get(), offscreenContext_.get()})
    if (context) count += context->textureCount();
  return count;
}

// The size is settled before anything is drawn, because the camera, blur and interface all work
// from the width and height given to BeginFrame.
void RenderService::DrawFrame() {
  int w = 0, h = 0;
  WindowState& window = WindowState::Get();
  RenderContext* context = CurrentContext();
  if (window.renderer) {
    SDL_GetRendererOutputSize(window.renderer, &w, &h);
    Screen::SetSize(w, h);
  } else if (surfaceRenderer_) {
    w = surface_->w;
    h = surface_->h;
  }
  if (!context) {
    // The queue is emptied even when nothing can be drawn, or commands would pile up until a
    // target appears.
    Draw2D::Clear();
    return;
  }
  Camera* camera = Camera::main();
  // The frame number lets the context tell how long ago its cached text and scaled pictures were
  // used.
  context->BeginFrame(camera, w, h, framesDrawn_);
  SDL_Renderer* sdl = context->sdl();
  SDL_RenderSetClipRect(sdl, nullptr);
  SDL_Color bg = RenderContext::ToSdl(camera ? camera->backgroundColor : Color::Black());
  // The background is made opaque whatever alpha the camera's colour has.
  SDL_SetRenderDrawColor(sdl, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(sdl);
  // Without a camera the frame is a black background with the interface over it.
  if (camera) {
    DrawWorld(*context, camera->backgroundColor);
    auto* blur = camera->GetComponent<BlurEffect>();
    // Has to come after the world and before the interface: it blurs whatever is on the target at
    // that moment.
    if (blur && blur->enabled()) ApplyBlur(*context, blur->RadiusPixels(h), blur->blurSize);
  }
  DrawQueuedInterface(*context);
  Draw2D::Clear();
  // Only a window needs presenting; off-screen drawing lands in surface_, where ReadPixel and
  // SavePNG find it.
  if (window.renderer && context == windowContext_.get()) SDL_RenderPresent(sdl);
  ++framesDrawn_;
}

// Splits the sorted renderers into a leading part for the static layer and a remainder drawn in
// batches or singly.
void RenderService::DrawWorld(RenderContext& context, const Color& background) {
  World* world = World::current();
  if (!world) return;
  std::vector<Renderer*>& renderers = drawOrder_;
  renderers = world->FindObjectsOfType<Renderer>();
  std::erase_if(renderers, [](Renderer* r) { return !r->enabled(); });
  // Stable, so renderers with equal sortingOrder keep the order in which the world listed them and
  // do not swap places between frames.
  std::stable_sort(renderers.begin(), renderers.end(),
                   [](const Renderer* a, const Renderer* b) { return a->sortingOrder < b->sortingOrder; });
  // The renderers drawn first that can hand over their triangles go through the kept picture; the rest draw.
  size_t leading = 0;
  while (leading < renderers.size()) {
    if (leadingBatches_.size() <= leading) leadingBatches_.emplace_back();
    // Stops at the first refusal, because a later renderer must be painted over the refusing one.
    // If A and B give triangles, C does not and D could, leading is 2 and D is drawn after C.
    if (!renderers[leading]->BuildGeometry(context, leadingBatches_[leading])) break;
    ++leading;
  }
  // Removes the slot tried for the refusing renderer and any left from a frame with a longer
  // leading part, so the layer gets exactly the leading batches.
  leadingBatches_.resize(leading);
  size_t first = 0;
  if (leading > 0) {
    if (!staticLayer_) staticLayer_ = std::make_unique<StaticLayer>();
    // When the layer declines, first stays 0 and the leading renderers are drawn by the loop below
    // like the others.
    if (staticLayer_->Draw(context, RenderContext::ToSdl(background), leadingBatches_)) first = leading;
  }
  const bool batching = spriteBatches_ && context.canBatch();
  for (size_t i = first; i < renderers.size();) {
    if (batching) {
      i = DrawRun(context, renderers, i);
    } else {
      renderers[i]->Draw(context);
      ++i;
    }
  }
}

// The renderers from `from` on that join one batch (one texture, in draw order) go in one call; one that cannot
// join any draws alone. Answers where the next run starts.
size_t RenderService::DrawRun(RenderContext& context, const std::vector<Renderer*>& renderers, size_t from) {
  // The batch is a member, so clearing it keeps the vectors' memory for the next run.
  run_.texture = nullptr;
  run_.vertices.clear();
  run_.indices.clear();
  size_t end = from;
  while (end < renderers.size() && renderers[end]->AppendToBatch(context, run_)) ++end;
  // The first renderer refused an empty batch. Drawing it alone and moving on by one guarantees
  // that the caller's loop advances.
  if (end == from) {
    renderers[from]->Draw(context);
    return from + 1;
  }
  // Renderers may join without adding triangles; then there is nothing to draw, but they still
  // count as handled.
  if (run_.texture && !run_.indices.empty()) {
    // The vertex colours carry each sprite's tint; a copy drawn before may have left its own on the texture.
    SDL_SetTextureColorMod(run_.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(run_.texture, 255);
    context.DrawGeometry(run_.texture, run_.vertices, run_.indices);
  }
  return end;
}

// Reads the finished world picture back, blurs it on the CPU and copies it over the target. If the
// read or the texture creation fails, the sharp picture stays. The last argument is not used; the
// radius already comes in pixels.
void RenderService::ApplyBlur(RenderContext& context, int radius, float) {
  if (radius <= 0) return;
  SDL_Renderer* sdl = context.sdl();
  int w = context.width(), h = context.height();
  std::vector<Uint32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
  if (SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0) return;
  BoxBlur(pixels, w, h, radius);
  // The texture is kept between frames and remade when the size or the renderer changes, as a
  // texture works only with the renderer that made it.
  if (!blurTexture_ || blurOwner_ != sdl || blurW_ != w || blurH_ != h) {
    if (blurTexture_) SDL_DestroyTexture(blurTexture_);
    blurTexture_ = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    blurOwner_ = sdl;
    blurW_ = w;
    blurH_ = h;
    if (!blurTexture_) return;
  }
  SDL_UpdateTexture(blurTexture_, nullptr, pixels.data(), w * 4);
  // Replaces the pixels instead of blending, so the sharp picture cannot show through where alpha
  // is below full.
  SDL_SetTextureBlendMode(blurTexture_, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(sdl, blurTexture_, nullptr, nullptr);
}

// Runs the commands in queue order, so later ones cover earlier ones. Clips form a stack local to
// this call.
void RenderService::DrawQueuedInterface(RenderContext& context) {
  SDL_Renderer* sdl = context.sdl();
  int h = context.height();
  std::vector<SDL_Rect> clips;
  for (const Draw2DCommand& c : Draw2D::Queue()) {
    switch (c.kind) {
      case Draw2DCommand::Kind::Rect: {
        SDL_Color s = RenderContext::ToSdl(c.color);
        SDL_SetRenderDrawColor(sdl, s.r, s.g, s.b, s.a);
        SDL_FRect r = ToSdlFRect(c.rect, h);
        SDL_RenderFillRectF(sdl, &r);
        break;
      }
      case Draw2DCommand::Kind::Image: {
        int tw = 0, th = 0;
        SDL_Texture* t = context.Texture(c.text, &tw, &th);
        if (!t || tw <= 0 || th <= 0) break;
        Tint(t, c.color);
        Rect dest = c.rect;
        const Draw2D::ImageOptions& o = c.image;
        if (o.preserveAspect && dest.width > 0 && dest.height > 0) {
          // The smaller ratio makes the whole image fit, centred in the spare room. A 200 x 100
          // image in a 100 x 100 rectangle gets scale 0.5, becomes 100 x 50 and leaves 25 above
          // and below.
          float scale = std::min(dest.width / static_cast<float>(tw), dest.height / static_cast<float>(th));
          float nw = tw * scale, nh = th * scale;
          dest = {dest.x + (dest.width - nw) / 2, dest.y + (dest.height - nh) / 2, nw, nh};
        }
        float amount = std::clamp(o.fillAmount, 0.0f, 1.0f);
        SDL_FRect d = ToSdlFRect(dest, h);
        // A partial fill cuts source and destination by the same share, so the image is uncovered
        // rather than squeezed. For a 64 pixel wide image at 0.25 from the right, src.w is 16 and
        // src.x is 48.
        if (o.fillMethod == Draw2D::FillMethod::Horizontal || o.fillMethod == Draw2D::FillMethod::Vertical) {
          bool horizontal = o.fillMethod == Draw2D::FillMethod::Horizontal;
          bool fromEnd = o.fillOrigin == Draw2D::FillOrigin::Right;  // Right == Top
          SDL_Rect src{0, 0, tw, th};
          if (horizontal) {
            src.w = static_cast<int>(std::lround(tw * amount));
            if (fromEnd) src.x = tw - src.w;
            float dw = d.w * amount;
            if (fromEnd) d.x += d.w - dw;
            d.w = dw;
          } else {
            src.h = static_cast<int>(std::lround(th * amount));
            // Bottom origin keeps the lower part: in SDL rows that is the end of the image.
            if (!fromEnd) src.y = th - src.h;
            float dh = d.h * amount;
            if (!fromEnd) d.y += d.h - dh;
            d.h = dh;
          }
          // SDL turns clockwise for positive angles, so the sign change makes a positive rotation
          // counter-clockwise. A source rounded down to no pixels is skipped.
          if (src.w > 0 && src.h > 0) SDL_RenderCopyExF(sdl, t, &src, &d, -o.rotation, nullptr, SDL_FLIP_NONE);
        } else if (o.fillMethod == Draw2D::FillMethod::Radial360 && amount < 1) {
          if (amount <= 0) break;
          SDL_Color s = RenderContext::ToSdl(c.color);
          // The vertices carry the tint here; left on the texture too, it would be applied twice.
          SDL_SetTextureColorMod(t, 255, 255, 255);
          SDL_SetTextureAlphaMod(t, 255);
          float sweep = amount * 2 * Mathf::PI;
          std::vector<float> angles;
          // Finer for larger sweeps, with a minimum: half a circle takes 48 steps, while 0.05
          // would give 4 and is raised to 8.
          int steps = std::max(8, static_cast<int>(amount * 96));
          for (int i = 0; i <= steps; ++i) angles.push_back(sweep * static_cast<float>(i) / static_cast<float>(steps));
          // Include the corners so that the fill keeps the rectangle's shape.
          float ca = std::atan2(d.w, d.h);
          for (float corner : {ca, Mathf::PI - ca, Mathf::PI + ca, 2 * Mathf::PI - ca})
            if (corner < sweep) angles.push_back(corner);
          // The corners were added at the end; sorting puts them between the steps, so
          // neighbouring vertices really are neighbours on the edge.
          std::sort(angles.begin(), angles.end());
          auto vertexAt = [&](SDL_FPoint p) {
            SDL_Vertex v;
            v.position = p;
            v.color = s;
            // Texture coordinates follow from the place within the rectangle, so the image stays
            // put while the sweep grows.
            v.tex_coord = {(p.x - d.x) / d.w, (p.y - d.y) / d.h};
            return v;
          };
          std::vector<SDL_Vertex> vertices{vertexAt({d.x + d.w / 2, d.y + d.h / 2})};
          // Counter-clockwise only negates the angle; the corner angles still fit because the
          // rectangle is symmetric about its vertical axis.
          for (float a : angles) vertices.push_back(vertexAt(EdgePoint(d, o.clockwise ? a : -a)));
          std::vector<int> indices;
          // A fan: vertex 0 is the centre, and each triangle joins it to two neighbouring edge
          // points.
          for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
          SDL_RenderGeometry(sdl, t, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                             static_cast<int>(indices.size()));
        } else if (o.rotation == 0) {
          // SDL places a copy on whole pixels, cutting off the fractions; the scaled copy has that size.
          const int pw = static_cast<int>(d.w), ph = static_cast<int>(d.h);
          SDL_Texture* scaled = context.ScaledTexture(c.text, pw, ph);
          // A different texture has its own colour state and needs the tint again. Its destination
          // gets exactly its own size, so SDL has nothing left to scale.
          if (scaled != t) {
            Tint(scaled, c.color);
            d.w = static_cast<float>(pw);
            d.h = static_cast<float>(ph);
          }
          SDL_RenderCopyF(sdl, scaled, nullptr, &d);
        } else {
          SDL_RenderCopyExF(sdl, t, nullptr, &d, -o.rotation, nullptr, SDL_FLIP_NONE);
        }
        break;
      }
      case Draw2DCommand::Kind::Text: {
        const Draw2D::TextOptions& o = c.textOptions;
        TextCache::Layout layout =
            TextCache::Instance().LayOut(c.text, c.fontSize, o.bold, o.wrap ? c.rect.width : 0.0f);
        float lineHeight = layout.lineHeight * o.lineSpacing;
        float total = lineHeight * static_cast<float>(layout.lines.size());
        float top = h - c.rect.yMax();  // SDL y of the rect's top edge
        // Spare height goes half or wholly above the text. Two lines of 20 in a height of 100 move
        // down by 30 for Middle and 60 for Bottom; text taller than the rectangle gives a negative
        // shift and sticks out.
        if (o.vAlign == Draw2D::VAlign::Middle) top += (c.rect.height - total) / 2;
        if (o.vAlign == Draw2D::VAlign::Bottom) top += c.rect.height - total;
        for (size_t i = 0; i < layout.lines.size(); ++i) {
          int tw = 0, th = 0;
          SDL_Texture* t = context.TextTexture(layout.lines[i], c.fontSize, o.bold, &tw, &th);
          // A line without a texture is skipped but keeps its space, since positions come from the
          // line index.
          if (!t) continue;
          Tint(t, c.color);
          float x = c.rect.x;
          if (o.hAlign == Draw2D::HAlign::Center) x += (c.rect.width - tw) / 2;
          if (o.hAlign == Draw2D::HAlign::Right) x += c.rect.width - tw;
          // Whole-pixel positions and the texture's own size keep the letters from being
          // resampled.
          SDL_FRect d{std::round(x), std::round(top + lineHeight * static_cast<float>(i)), static_cast<float>(tw),
                      static_cast<float>(th)};
          SDL_RenderCopyF(sdl, t, nullptr, &d);
        }
        break;
      }
      case Draw2DCommand::Kind::PushClip: {
        SDL_Rect r = ToSdlRect(c.rect, h);
        if (!clips.empty()) {
          SDL_Rect both;
          // A nested clip can only narrow the one around it: 0 to 100 with 60 to 160 leaves 60 to
          // 100. Without overlap it becomes an empty rectangle, not null, which would turn
          // clipping off.
          if (!SDL_IntersectRect(&r, &clips.back(), &both)) both = {0, 0, 0, 0};
          r = both;
        }
        clips.push_back(r);
        SDL_RenderSetClipRect(sdl, &clips.back());
        break;
      }
      case Draw2DCommand::Kind::PopClip:
        if (!clips.empty()) clips.pop_back();
        // Returns to the enclosing clip, or to the whole target when none is left; a pop without a
        // push ends there too.
        SDL_RenderSetClipRect(sdl, clips.empty() ? nullptr : &clips.back());
        break;
    }
  }
  // A push left without its pop must not clip what is drawn next.
  SDL_RenderSetClipRect(sdl, nullptr);
}

// Reads the off-screen surface only, with y counted from the bottom: at height 600, y 0 is row
// 599. Without a surface, or outside it, the answer is the clear colour.
Color RenderService::ReadPixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color::Clear();
  int row = surface_->h - 1 - y;
  // The pitch is in bytes and may exceed the row's pixels, so the row is found in bytes before the
  // pointer counts in 32-bit pixels.
  auto* p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + row * surface_->pitch) + x;
  Uint8 r, g, b, a;
  SDL_GetRGBA(*p, surface_->format, &r, &g, &b, &a);
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

namespace {

// Encodes `surface` as PNG into `out` through a writer that appends to it.
bool EncodePNG(SDL_Surface* surface, std::string& out) {
  SDL_RWops* writer = SDL_AllocRW();
  if (!writer) return false;
  writer->type = SDL_RWOPS_UNKNOWN;
  writer->hidden.unknown.data1 = &out;
  // Size and seek answer -1, SDL's sign for unsupported: the writer can only append.
  writer->size = [](SDL_RWops*) -> Sint64 { return -1; };
  writer->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
  writer->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  writer->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    // SDL expects the number of items written, not bytes; an answer below count would mean a
    // failed write.
    return count;
  };
  writer->close = [](SDL_RWops* rw) -> int {
    SDL_FreeRW(rw);
    return 0;
  };
  // The 1 hands the writer over: SDL_image closes it, which runs the close function above and
  // frees it, so it must not be freed here.
  return IMG_SavePNG_RW(surface, writer, 1) == 0;
}

}  // namespace

bool RenderService::SavePNG(const std::filesystem::path& file) {
  SDL_Surface* shot = surface_;
  SDL_Surface* owned = nullptr;
  WindowState& window = WindowState::Get();
  // An open window is the source unless frames were drawn and no window context exists, in which
  // case they went to the off-screen surface.
  if (window.renderer && (!surface_ || framesDrawn_ == 0 || windowContext_)) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(window.renderer, &w, &h);
    // This copy belongs to the call and is freed below; surface_ stays with the service.
    owned = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (owned) SDL_RenderReadPixels(window.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, owned->pixels, owned->pitch);
    shot = owned;
  }
  if (!shot) {
    Log::Error("Render: nothing to save to {}: no window and no off-screen surface", file.string());
    return false;
  }
  // Encoded in memory and written by us, so that a failed write or close is seen (SDL_image does not report one).
  std::string png;
  bool ok = EncodePNG(shot, png);
  if (!ok) Log::Error("Render: cannot encode the picture for {}: {}", file.string(), IMG_GetError());
  if (owned) SDL_FreeSurface(owned);
  std::string error;
  // The file is touched only after encoding succeeded, so a failed encode leaves an existing
  // picture as it was.
  if (ok && !WriteWholeFile(file, png, error)) {
    Log::Error("Render: cannot write {}: {}", file.string(), error);
    ok = false;
  }
  return ok;
}

}  // namespace engine
