/*
 * Scrolls a line's texture in Update while a coroutine started by each enable fades its tint.
 * Awake takes the line first, since Fade ends at once without it.
 */
#include "game/fx/LaserFade.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/LineRenderer.hpp"

namespace {
void SetTintAlpha(engine::LineRenderer& line, float alpha) {
  line.material.SetColor("_TintColor", engine::Color{0.5f, 0.5f, 0.5f, alpha});
}
}  // namespace

void LaserFade::Awake() { lineR = GetComponent<engine::LineRenderer>(); }

void LaserFade::OnEnable() { StartCoroutine(Fade()); }

void LaserFade::Update() {
  uvOffset += uvAnimationRate * engine::Time::deltaTime();
  if (engine::LineRenderer* line = lineR.get()) line->material.SetTextureOffset("_MainTex", uvOffset);
}

engine::Routine LaserFade::Fade() {
  engine::LineRenderer* line = lineR.get();
  if (!line) co_return;
  SetTintAlpha(*line, 0.5f);
  float t = 0;
  while (t < 1) {
    co_await engine::WaitForFixedUpdate{};
    t += kFadeRate * engine::Time::fixedDeltaTime();
    // The last step can overshoot, so alpha is set to exactly 0 there. With a fixed step of 0.02
    // s, t grows by 0.08: alpha is 0.46 after one step and 0 after thirteen, when t is 1.04.
    if (engine::LineRenderer* current = lineR.get()) SetTintAlpha(*current, t >= 1 ? 0 : (1 - t) * 0.5f);
  }
}

void LaserFade::Reflect(engine::Fields& f) {
  Component::Reflect(f);
  f("uvAnimationRate", uvAnimationRate)("uvOffset", uvOffset);
}
