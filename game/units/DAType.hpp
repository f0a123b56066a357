#pragma once
// Base of the damage and armour type records: a catalogue entry with a description.
#include <string>

#include "game/core/VantorItem.hpp"

namespace Vantor {

struct DAType : VantorItem {
  std::string desp;

  void Reflect(engine::Fields& f) override;
};

}  // namespace Vantor
