#pragma once
// Fields the selected hero and its pets, and passes it the experience of nearby kills. Only what a dying attacker
// calls so far; no level holds one until the heroes exist.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

class Hero_Manager : public engine::Component {
  ENGINE_COMPONENT(Hero_Manager)
  /// The level's hero manager; none while the level has none.
  static inline engine::Ref<Hero_Manager> Instance;

  /// A kill worth `experienceGained` at `unitPosition` (world units): the hero gains it when near. Nothing yet.
  void GainExperience(int /*experienceGained*/, const engine::Vec3& /*unitPosition*/) {}
};
