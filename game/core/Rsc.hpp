#pragma once
// One resource type of the level (the first is "Kura") and its current amount.
#include "game/core/VantorItem.hpp"

namespace Vantor {

struct Rsc : VantorItem {
  /// The current amount.
  int value = 0;

  /// A copy with the same ID, name, icon and value; the Maori name is left empty.
  Rsc Clone() const;
  void Reflect(engine::Fields& f) override;
};

}  // namespace Vantor
