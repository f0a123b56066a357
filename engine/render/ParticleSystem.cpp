/*
 * Emits, moves and draws particles held in one list. Awake seeds the generator and may call Play,
 * which only arms emission. Update ages and removes particles before it emits new ones, so a
 * particle emitted there starts at age 0 and moves from the next Update. Spawn is the one place
 * that adds particles, whether Update or a caller of Emit asks.
 */
#include "engine/render/ParticleSystem.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/RenderContext.hpp"

namespace engine {

void ParticleSystem::Awake() {
  // Seeded from the instance number so that repeated runs draw the same particles.
  random_.seed(static_cast<unsigned>(GetInstanceID()) * 2654435761u + 1u);
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  playing_ = true;
  cycleTime_ = 0;
  emitDebt_ = 0;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  // A full list refuses new particles; the oldest are not replaced.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  Vec3 dir;
  // Rejection sampling for a uniform direction.
  do {
    // Points in the cube's corners are thrown away, as they would favour diagonal directions, and
    // so are points too near zero to normalise.
    dir = {unit(random_), unit(random_), unit(random_)};
  } while (Vector::SqrMagnitude(dir) > 1 || Vector::SqrMagnitude(dir) < 1e-4f);
  dir = Vector::Normalized(dir);
  Particle p;
  p.position = transform().position() + dir * shapeRadius;
  p.velocity = dir * startSpeed;
  // Kept above zero because ColorOf and SizeOf divide by it.
  p.lifetime = startLifetime > 1e-4f ? startLifetime : 1e-4f;
  particles_.push_back(p);
}

void ParticleSystem::Update() {
  float dt = Time::deltaTime();
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  float emitTime = dt;
  // With duration 5 and cycleTime_ 4.9, a dt of 0.25 emits for the last 0.1 s only.
  if (!loop && cycleTime_ + dt > duration) emitTime = std::max(0.0f, duration - cycleTime_);
  cycleTime_ += dt;
  // At rate 10 and dt 0.016 each frame adds 0.16; the seventh reaches 1.12, emits one and keeps
  // 0.12.
  emitDebt_ += rate * emitTime;
  int count = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(count);
  Emit(count);
  if (!loop && cycleTime_ >= duration) playing_ = false;
}

Color ParticleSystem::ColorOf(const Particle& p) const { return Lerp(startColor, endColor, p.age / p.lifetime); }
float ParticleSystem::SizeOf(const Particle& p) const { return Mathf::Lerp(startSize, endSize, p.age / p.lifetime); }

void ParticleSystem::Draw(RenderContext& context) {
  if (particles_.empty() || !context.camera()) return;
  SDL_Texture* texture = sprite.empty() ? context.White() : context.Texture(sprite);
  if (!texture) return;
  Color m = material.EffectiveColor();
  float ppu = context.pixelsPerUnit();
  for (const auto& p : particles_) {
    Color c = ColorOf(p);
    SDL_Color sc = RenderContext::ToSdl({c.r * m.r, c.g * m.g, c.b * m.b, c.a * m.a});
    // The tint belongs to the texture, which the particles share, so it is set before each copy.
    SDL_SetTextureColorMod(texture, sc.r, sc.g, sc.b);
    SDL_SetTextureAlphaMod(texture, sc.a);
    float size = SizeOf(p) * ppu;
    SDL_FPoint at = context.ToPixels(p.position);
    SDL_FRect dest{at.x - size / 2, at.y - size / 2, size, size};
    SDL_RenderCopyF(context.sdl(), texture, nullptr, &dest);
  }
}

void ParticleSystem::Reflect(Fields& f) {
  Renderer::Reflect(f);
  f("rate", rate)("startLifetime", startLifetime)("startSpeed", startSpeed)("startSize", startSize)("endSize",
      endSize)("startColor", startColor)("endColor", endColor)("gravity", gravity)("shapeRadius", shapeRadius)(
      "duration", duration)("loop", loop)("playOnAwake", playOnAwake)("maxParticles", maxParticles)
      .Asset("sprite", sprite);
}

}  // namespace engine
