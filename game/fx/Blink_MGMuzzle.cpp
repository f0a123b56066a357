/*
 * Toggles a renderer from a coroutine and moves it at each toggle. The first OnEnable does
 * nothing; Start finds the renderer and calls OnEnable again, and later enables start the flicker
 * directly.
 */
#include "game/fx/Blink_MGMuzzle.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Renderer.hpp"

void Blink_MGMuzzle::Start() {
  renderer_ = GetComponent<engine::Renderer>();
  // Start comes after the first OnEnable, which had no renderer to show yet.
  if (!started_) {
    // Must be set before the call, or OnEnable would return at its guard.
    started_ = true;
    OnEnable();
  }
}

void Blink_MGMuzzle::OnEnable() {
  if (!started_) return;
  if (engine::Renderer* renderer = renderer_.get()) renderer->SetEnabled(true);
  StartCoroutine(Flicker());
}

engine::Routine Blink_MGMuzzle::Flicker() {
  while (true) {
    engine::Renderer* renderer = renderer_.get();
    if (!renderer) {
      // Yields a frame so that a missing renderer cannot make this loop spin forever.
      co_await engine::NextFrame{};
      continue;
    }
    const float x = engine::Random::Range(-posOffset, posOffset);
    const float y = engine::Random::Range(-posOffset, posOffset);
    const float z = engine::Random::Range(-posOffset, posOffset);
    const engine::Vec3 jitter(x, y, z);
    // Offset from the fixed point, not the last position, so jitter never adds up: at 0.025, z
    // stays within 0.475 to 0.525.
    transform().SetLocalPosition(engine::Vec3(0, 0, 0.5f) + jitter);
    renderer->SetEnabled(!renderer->enabled());
    co_await engine::WaitForSeconds{kBlinkInterval};
  }
}

void Blink_MGMuzzle::Reflect(engine::Fields& f) {
  Component::Reflect(f);
  f("posOffset", posOffset);
}
