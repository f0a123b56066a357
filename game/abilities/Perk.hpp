#pragma once
// A perk of the perk table. Only the catalogue fields so far; the perk manager's fields join here.
#include "game/core/VantorItem.hpp"

namespace Vantor {

class Perk : public VantorItem {
 public:
  /// A copy of the record.
  Perk Clone() const { return *this; }
  void Reflect(engine::Fields& f) override;
};

}  // namespace Vantor
