/*
 * Moves an emitter along a path's points in Update while a coroutine drops particles on its own
 * timer. Start launches Run, which places the emitter, waits and sets moving; that flag gates both
 * Advance and the Emit loop. Points are copied into subPath one section at a time, with waypointID
 * naming the section and subWaypointID the next point in it.
 */
#include "game/ui/PathIndicator.hpp"

#include <algorithm>

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/paths/PathTD.hpp"
#include "game/paths/SubPath.hpp"

namespace Vantor {

void PathIndicator::Start() {
  if (!pSystem) {
    engine::ParticleSystem* particles = gameObject()->GetComponent<engine::ParticleSystem>();
    if (!particles) {
      particles = gameObject()->AddComponent<engine::ParticleSystem>();
      // Particles come from explicit Emit(1) calls and have no speed, so each stays where it was
      // dropped, shrinking and fading out over 1.5 seconds.
      particles->playOnAwake = false;
      particles->startSpeed = 0;
      particles->startLifetime = 1.5f;
      particles->startSize = 0.25f;
      particles->endSize = 0.1f;
      particles->startColor = {0.96f, 0.94f, 0.88f, 0.8f};
      particles->endColor = {0.96f, 0.94f, 0.88f, 0};
    }
    pSystem = particles;
  }
  if (engine::ParticleSystem* particles = pSystem.get()) particles->Stop(true);
  StartCoroutine(Run());
}

void PathIndicator::OnEnable() { SubPath::onPathChangedE.Subscribe(this, &PathIndicator::OnSubPathChanged); }

void PathIndicator::OnDisable() { SubPath::onPathChangedE.Unsubscribe(*this); }

void PathIndicator::Reflect(engine::Fields& f) {
  f("path", path)("pSystem", pSystem)("delayBeforeStart", delayBeforeStart)("speed", speed)("updateRate", updateRate);
}

engine::Routine PathIndicator::Run() {
  Reset(true);
  co_await engine::WaitForSeconds{delayBeforeStart};
  moving = true;
  StartCoroutine(Emit());
}

engine::Routine PathIndicator::Emit() {
  while (moving) {
    if (engine::ParticleSystem* particles = pSystem.get()) particles->Emit(1);
    co_await engine::WaitForSeconds{updateRate};
  }
}

void PathIndicator::Update() {
  if (moving) Advance(engine::Time::deltaTime());
}

void PathIndicator::Advance(float deltaTime) {
  const PathTD* p = path.get();
  if (!p) return;
  // An empty section restarts the walk; if the section it restarts at is empty too, nothing moves
  // and the next frame tries again.
  if (subPath.empty()) {
    Reset(false);
    if (subPath.empty()) return;
  }
  if (!MoveToPoint(subPath[static_cast<size_t>(subWaypointID)], deltaTime)) return;
  if (++subWaypointID < static_cast<int>(subPath.size())) return;
  if (waypointID + 1 < p->GetPathWPCount()) {
    ++waypointID;
    subWaypointID = 0;
    LoadSection();
  } else {
    Reset(false);
  }
}

bool PathIndicator::MoveToPoint(const engine::Vec3& point, float deltaTime) {
  const engine::Vec3 from = transform().position();
  const float d = engine::Vector::Distance(from, point);
  // Returning here also keeps the division below away from a zero distance.
  if (d < 0.1f) return true;
  const engine::Vec3 direction = (point - from) / d;
  // The step is capped at the remaining distance, so a slow frame cannot overshoot: at speed 5 and
  // 0.1 seconds the step is 0.5, but only 0.3 when the point is 0.3 away.
  transform().SetPosition(from + direction * std::min(speed * deltaTime, d));
  return engine::Vector::Distance(transform().position(), point) < 0.1f;
}

void PathIndicator::Reset(bool initial) {
  const PathTD* p = path.get();
  if (!p) return;
  const bool fromStart = !p->loop || initial;
  waypointID = fromStart ? 1 : p->GetLoopPoint();
  subWaypointID = 0;
  LoadSection();
  if (fromStart)
    if (const engine::GameObject* spawn = p->GetSpawnPoint()) transform().SetPosition(spawn->transform().position());
}

void PathIndicator::LoadSection() {
  const PathTD* p = path.get();
  subPath.clear();
  if (!p) return;
  if (auto points = p->GetWPSectionPath(waypointID)) subPath = *points;
}

void PathIndicator::OnSubPathChanged(SubPath* platformSubPath) {
  if (!platformSubPath || platformSubPath->parentPath.get() != path.get()) return;
  if (platformSubPath->wpIDPlatform != waypointID) return;
  LoadSection();
  // The new course may have fewer points: index 4 with 3 points becomes 2, and an empty section
  // gives 0, which Advance catches before indexing.
  subWaypointID = std::min(subWaypointID, std::max(0, static_cast<int>(subPath.size()) - 1));
}

}  // namespace Vantor
