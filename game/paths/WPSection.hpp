#pragma once
// One section of a path, made for each of its waypoints: a single point, or the stretch across a walkable platform.
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace Vantor {

class PlatformTD;

struct WPSection {
  /// The waypoint.
  engine::Ref<engine::GameObject> waypointT;
  /// The waypoint is a walkable build platform.
  bool isPlatform = false;
  /// That platform, when isPlatform.
  engine::Ref<PlatformTD> platform;
  /// Index of this path's sub path in the platform's list; -1 for a plain waypoint.
  int pathIDOnPlatform = -1;
};

}  // namespace Vantor
