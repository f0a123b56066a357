#pragma once
// A player ability of the ability table. Only the catalogue fields so far; the ability manager's fields join here.
#include "game/core/VantorItem.hpp"

namespace Vantor {

class Ability : public VantorItem {
 public:
  /// A copy of the record.
  Ability Clone() const { return *this; }
  void Reflect(engine::Fields& f) override;
};

}  // namespace Vantor
