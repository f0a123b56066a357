/*
 * Places the pump from game time and the rest position captured in Start, so offsets never add up
 * over frames.
 */
#include "game/core/RscTowerPump.hpp"

#include <cmath>

#include "engine/core/Fields.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/Time.hpp"

namespace Vantor {

void RscTowerPump::Start() { restPosition_ = transform().localPosition(); }

void RscTowerPump::Update() {
  // One dip lasts pi / speed seconds, about 0.63 at speed 5.
  float depth = mag * std::fabs(std::sin(engine::Time::time() * speed));
  transform().SetLocalPosition(restPosition_ - engine::Vec3(0, depth, 0));
}

void RscTowerPump::Reflect(engine::Fields& f) { f("speed", speed)("mag", mag); }

}  // namespace Vantor
