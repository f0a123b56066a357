#pragma once
// A trail of particles running along one attacker path to show where attackers will walk: the emitter starts at the
// spawn point after a delay, walks the waypoint sections at a steady speed dropping a particle every updateRate
// seconds, and starts over at the spawn point at the end (a looping path carries on from its loop point). Follows a
// platform's course when it changes.
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class ParticleSystem;
}

namespace Vantor {

class PathTD;
class SubPath;

class PathIndicator : public engine::Component {
  ENGINE_COMPONENT(PathIndicator)
  engine::Ref<PathTD> path;
  /// The emitter; one on this object when unset.
  engine::Ref<engine::ParticleSystem> pSystem;
  float delayBeforeStart = 2;
  /// World units per second.
  float speed = 5;
  /// Seconds between two particles.
  float updateRate = 0.1f;
  /// The points of the section being traced.
  std::vector<engine::Vec3> subPath;
  int waypointID = 1;
  int subWaypointID = 0;
  bool moving = false;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Reflect(engine::Fields& f) override;

  /// Back to the first section (and the spawn point) for a path that does not loop or when `initial`; a looping
  /// path otherwise goes on from its loop point, from where the emitter is.
  void Reset(bool initial);
  /// Moves the emitter towards `point` by at most speed x the frame's time; true once it is within 0.1 of it.
  bool MoveToPoint(const engine::Vec3& point, float deltaTime);
  /// Steps the trail by `deltaTime` seconds (Update passes the frame's game time).
  void Advance(float deltaTime);
  /// Handler of SubPath::onPathChangedE.
  void OnSubPathChanged(SubPath* platformSubPath);

 private:
  void LoadSection();
  engine::Routine Run();
  engine::Routine Emit();
};

}  // namespace Vantor
