#pragma once
// Fields and respawns the defenders of an owner (a tower, the hero manager) and lets the player move their rally
// point. Only what a selected defender calls so far; the defenders come with the towers.
#include "engine/core/Component.hpp"

class Barracks : public engine::Component {
  ENGINE_COMPONENT(Barracks)
  /// Starts the interactive rally-point routine. Nothing yet.
  void BeginSettingRallyPoint() {}
};
