#pragma once
// The six heroes, in hero order: the IDs the stored choice holds (see PlayerPrefUtil) and the order of the hero
// manager's templates.
#include "game/meta/PlayerPrefUtil.hpp"

struct HeroList {
  static constexpr auto HeroIDs = PlayerPrefUtil::HeroIDs;
};
