#pragma once
// A simple emitter and renderer of short-lived dots or images: particles leave the object's position at `rate` per
// second of game time in random directions at startSpeed, live startLifetime seconds, and blend from startColor to
// endColor and startSize to endSize over their life. Particles live in world space (they stay behind when the
// emitter moves). Its own generator, seeded per object, keeps it from disturbing the game's random sequence.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/render/Renderer.hpp"

namespace engine {

class ParticleSystem : public Renderer {
  ENGINE_COMPONENT(ParticleSystem)
 public:
  /// Particles per second while playing.
  float rate = 10;
  float startLifetime = 1;
  float startSpeed = 1;
  float startSize = 0.2f, endSize = 0.2f;
  Color startColor = Color::White(), endColor = Color::Clear();
  /// Added to every particle's velocity per second (world units / s^2); (0, -9.81, 0) for falling sparks.
  Vec3 gravity{0, 0, 0};
  /// Particles start on a sphere of this radius around the emitter.
  float shapeRadius = 0;
  /// Seconds of emission per cycle; when not looping, emission stops after one cycle.
  float duration = 5;
  bool loop = true;
  bool playOnAwake = true;
  int maxParticles = 1000;
  /// Image per particle (data-relative path); empty draws filled squares.
  std::string sprite;

  /// Starts (or resumes) emitting from the beginning of a cycle.
  void Play();
  /// Stops emitting; particles already out live on. With clear, they are removed too.
  void Stop(bool clear = false);
  /// Sends out `count` particles at once, playing or not.
  void Emit(int count);
  /// Removes every particle.
  void Clear() { particles_.clear(); }
  bool isPlaying() const { return playing_; }
  /// Emitting or still has live particles.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }

  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
  };
  const std::vector<Particle>& particles() const { return particles_; }
  /// Colour and size a particle shows at its age.
  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

  void Awake() override;
  void Update() override;
  void Draw(RenderContext& context) override;

  void Reflect(Fields& f) override;

 private:
  void Spawn();
  std::vector<Particle> particles_;
  std::minstd_rand random_{12345};
  bool playing_ = false;
  float cycleTime_ = 0;
  float emitDebt_ = 0;  // fraction of a particle owed to the next frame
};

}  // namespace engine
