#pragma once
// One part of a wave: `count` creeps of one kind released along one path, `interval` seconds apart, starting
// `delay` seconds after the wave starts.
#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace Vantor {

class PathTD;
class UnitCreep;

struct SubWave {
  /// Creep template released.
  engine::Ref<engine::GameObject> unit;
  /// The creep part of `unit`, filled on first use.
  engine::Ref<UnitCreep> unitC;
  int count = 1;
  /// Seconds between two releases.
  float interval = 1.0f;
  /// Seconds from the wave's start to the first release.
  float delay = 0;
  /// Path taken; none means the spawner's defaultPath.
  engine::Ref<PathTD> path;
  /// Used instead of the kind's base hit points, shield and move speed when greater than 0.
  float overrideHP = -1;
  float overrideShield = -1;
  float overrideMoveSpd = -1;

  /// A copy of every field.
  SubWave Clone() const { return *this; }
  void Reflect(engine::Fields& f);
};

}  // namespace Vantor
