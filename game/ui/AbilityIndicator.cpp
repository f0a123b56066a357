/*
 * Restarts a cached set of particle systems whenever the component is enabled: OnEnable fills the
 * list, then a routine clears and plays them one frame later, while OnDisable stops them.
 */
#include "game/ui/AbilityIndicator.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/ParticleSystem.hpp"

namespace Vantor {

void AbilityIndicator::Reflect(engine::Fields& f) { f("particleList", particleList); }

void AbilityIndicator::FindParticles() {
  // A list that already has entries is kept, whether reflected in or gathered on an earlier
  // enable, so effects added below later are not picked up.
  if (!particleList.empty()) return;
  for (engine::ParticleSystem* particles : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
    particleList.emplace_back(particles);
}

void AbilityIndicator::OnEnable() {
  FindParticles();
  StartCoroutine(RestartNextFrame());
}

void AbilityIndicator::OnDisable() {
  for (const auto& ref : particleList)
    if (engine::ParticleSystem* particles = ref.get()) particles->Stop();
}

engine::Routine AbilityIndicator::RestartNextFrame() {
  co_await engine::NextFrame{};
  for (const auto& ref : particleList)
    if (engine::ParticleSystem* particles = ref.get()) {
      particles->Clear();
      particles->Play();
    }
}

}  // namespace Vantor
